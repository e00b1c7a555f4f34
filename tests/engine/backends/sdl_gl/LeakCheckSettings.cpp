// Mesa's software driver keeps a few allocations until exit and is unloaded before the leak check runs,
// so its stacks cannot be named. Keeping it loaded lets the check name them, and these suppressions
// drop exactly the driver's and the system bus library's; leaks in our own code are still reported.

#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libdbus-1.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa."
           "so\n"
           "leak:libLLVM\n";
}

namespace {

[[maybe_unused]] void* const kDriver =
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);

}  // namespace
