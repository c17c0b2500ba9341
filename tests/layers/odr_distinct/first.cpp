// The same two helpers, each in a namespace of its own library.
#include <string>

namespace shop::first {
struct RowFill
{
    std::string code, name;
    bool locked = false;
};
}

int firstLength(const char *code)
{
    shop::first::RowFill fill{code, "first", true};
    return int(fill.code.size() + fill.name.size());
}
