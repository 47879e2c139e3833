// The client's entry point. Until the boot scene exists it reports its version and exits.
#include <cstdio>

int main(int /*argc*/, char** /*argv*/) {
    std::printf("ornavel %s\n", ORNAVEL_VERSION);
    return 0;
}
