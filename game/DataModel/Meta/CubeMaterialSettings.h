#pragma once
// The bonus material and the closed and opened box sprites of each of the three bonus boxes, by name.
// The sticker box popup shows only the first box's two sprites; nothing reads the rest.

#include <string>

struct CubeMaterialSettings {
    std::string Bonus1;  // material name
    std::string ClosedBox1;
    std::string OpenedBox1;
    std::string Bonus2;
    std::string ClosedBox2;
    std::string OpenedBox2;
    std::string Bonus3;
    std::string ClosedBox3;
    std::string OpenedBox3;
};
