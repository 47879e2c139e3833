/*
 * Reads the raw arguments with CLI11 and hands them on in one uniform shape. Two tables describe
 * the options with a value and the bare flags; each entry is registered with the parser, which
 * writes what it finds back into the entry. After a successful parse the tables are walked again
 * to build the list for Platform::CommandLine. Help, version and refusals return earlier, with run
 * empty and a text to print.
 */
#include "app/CommandLineOptions.h"

#include <vector>

#include <CLI/CLI.hpp>

#include "app/Boot.h"
#include "platform/DataFolder.h"

namespace Ornavel::Core {

CommandLineReading CommandLineOptions::Read(int argc, const char* const* argv, const std::string& version) {
    CLI::App app{"The desktop client of the pirate battle game.", "ornavel"};
    struct Valued {
        const char* name;
        const char* type;
        const char* help;
        std::string value;
        CLI::Option* option = nullptr;
    };
    std::vector<Valued> valued = {
        {Platform::DataFolder::kOption, "DIR", "folder of the stored data (made when missing)", {}, nullptr},
        {Boot::kConfigOption, "FILE", "deployment settings to apply over the built-in ones", {}, nullptr},
        {Boot::kFramesOption, "N", "frames to run before exiting", {}, nullptr},
        {Boot::kWindowSizeOption, "WxH", "size of the desktop window, such as 540x960", {}, nullptr},
        {Boot::kScreenshotOption, "FILE", "save the last frame there as a PNG picture", {}, nullptr},
        {Boot::kTourOption, "DIR", "walk every scene, page and window, saving each as a PNG there", {}, nullptr},
    };
    // The parser keeps references to the value strings inside these entries, so the vector must be
    // complete before this loop and must not grow until parsing is done.
    for (Valued& entry : valued) {
        entry.option = app.add_option(entry.name, entry.value, entry.help)
                           ->type_name(entry.type)
                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    struct Flag {
        const char* name;
        std::string help;
        bool set = false;
        CLI::Option* option = nullptr;
    };
    std::vector<Flag> flags = {
        {Boot::kLogOption, "keep the log on", false, nullptr},
        {Boot::kWindowOption, "draw in a desktop window", false, nullptr},
        {Boot::kHeadlessOption, "run without a window", false, nullptr},
    };
    for (Flag& flag : flags) {
        flag.option = app.add_flag(flag.name, flag.set, flag.help);
    }
    app.set_version_flag("--version", version);

    CommandLineReading reading;
    // CLI11 reports help and version by throwing types derived from ParseError, so their handlers
    // must stand before the general one; otherwise a request for help would end as a refusal with
    // status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        reading.output = app.help();
        return reading;
    } catch (const CLI::CallForAllHelp&) {
        reading.output = app.help("", CLI::AppFormatMode::All);
        return reading;
    } catch (const CLI::CallForVersion& version) {
        reading.output = std::string(version.what()) + "\n";
        return reading;
    } catch (const CLI::ParseError& refusal) {
        reading.exitStatus = kRefused;
        reading.error = std::string(refusal.what()) + "\nRun with --help for more information.";
        return reading;
    }

    // Joined "--name=value", so a value that looks like an option stays a value.
    std::vector<std::string> arguments;
    for (const Valued& entry : valued) {
        // Options not given are left out, so Boot applies its own defaults. For --frames 5
        // --frames 9, TakeLast keeps 9 and the list gets --frames=9.
        if (entry.option->count() > 0) {
            arguments.push_back(std::string(entry.name) + "=" + entry.value);
        }
    }
    for (const Flag& flag : flags) {
        if (flag.option->count() > 0) {
            arguments.emplace_back(flag.name);
        }
    }
    reading.run = Platform::CommandLine(std::move(arguments));
    return reading;
}

}  // namespace Ornavel::Core
