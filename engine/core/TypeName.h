#pragma once
// Readable C++ type names for logs and keys: "Cube::Popups::PopupsManager" where typeid gives the
// compiler's mangled form.

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name of `type`; the raw typeid name when it can not be demangled.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
