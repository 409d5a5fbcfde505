/*
 * Checks that type names come back demangled, with namespaces and template arguments, and that a
 * name that can't be demangled is returned unchanged.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/core/TypeName.h"

namespace Outer::Inner {
struct Record {};
template <class T>
struct Box {};
}  // namespace Outer::Inner

namespace {

// A type_info whose name is not a mangled one.
struct NotMangled : std::type_info {
    // The base constructor that takes a name is protected, so a derived type is needed to choose
    // one.
    explicit NotMangled(const char* name) : std::type_info(name) {}
};

}  // namespace

TEST(TypeName, DemanglesNamespacesAndTemplateArguments) {
    EXPECT_EQ(engine::TypeName<Outer::Inner::Record>(), "Outer::Inner::Record");
    EXPECT_EQ(engine::TypeName<Outer::Inner::Box<int>>(), "Outer::Inner::Box<int>");
    EXPECT_EQ(engine::TypeName(typeid(Outer::Inner::Record)), "Outer::Inner::Record");
}

TEST(TypeName, AnUndemanglableNameComesBackAsItIs) {
    const NotMangled odd("not a mangled name");
    EXPECT_EQ(engine::TypeName(odd), "not a mangled name");
}
