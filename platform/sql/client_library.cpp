#include "platform/sql/client_library.h"

#include "platform/base/error.h"

#include <dlfcn.h>

namespace zt::sql {

void* find_call(void* library, const QString& description, const char* name) {
    void* call = dlsym(library, name);
    if (!call)
        throw Error("la libreria " + description + " non contiene " + name);
    return call;
}

void* open_client_library(const char* file, const QString& description, ClientLibrary& calls) {
    // The embedded server also binds to its own dependencies first. The address sanitizer forbids asking for that;
    // it is not needed as long as no other library of the process offers the server's names.
#ifdef __SANITIZE_ADDRESS__
    constexpr int binding = 0;
#else
    constexpr int binding = RTLD_DEEPBIND;
#endif
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL | binding);
    if (!library)
        throw Error(QString("la libreria %1 non è installata (%2)").arg(description, dlerror()));
#define ZT_FIND(name) find_call(library, description, "mysql_" #name, calls.name);
    ZT_CLIENT_CALLS(ZT_FIND)
#undef ZT_FIND
    find_call(library, description, "mysql_errno", calls.error_number);
    return library;
}

} // namespace zt::sql
