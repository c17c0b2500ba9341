// One library's private helper...
#include <string>

namespace shop {
struct RowFill
{
    std::string code, name;
    bool locked = false;
};
}

// The length of the given text plus 5 for "first": "A1" gives 2 + 5 = 7.
int firstLength(const char *code)
{
    shop::RowFill fill{code, "first", true};
    return int(fill.code.size() + fill.name.size());
}
