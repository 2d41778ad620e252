#include "engine/render/GraphicsDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Parts of the paths of the modules Mesa loads for EGL and GL ES.
const char* const driverPathParts[] = {"/dri/", "libEGL_mesa", "libGLX_mesa", "libgallium", "libLLVM", "libglapi"};

bool isDriverModule(const std::string& path) {
    for (const char* part : driverPathParts) {
        if (path.find(part) != std::string::npos) return true;
    }
    return false;
}

int collectDriverModule(dl_phdr_info* info, std::size_t, void* data) {
    if (info->dlpi_name && isDriverModule(info->dlpi_name))
        static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
    return 0;
}

}  // namespace

void pinGraphicsDriverModules() {
    std::vector<std::string> modules;
    dl_iterate_phdr(collectDriverModule, &modules);
    for (const std::string& path : modules) {
        // NOLOAD finds the module already there; NODELETE keeps it there past every dlclose.
        // The handle is left open on purpose.
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace engine
