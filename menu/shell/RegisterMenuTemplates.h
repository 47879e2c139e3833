#pragma once
// The menu scene's templates, each built by its class's `CreateTemplate` and registered under
// "Menu/<type name>". The scene's builder calls it before it places them; a template registered
// again replaces the earlier one.
namespace Ornavel::Menu {

void RegisterMenuTemplates();

}  // namespace Ornavel::Menu
