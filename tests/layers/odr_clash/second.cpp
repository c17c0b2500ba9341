// ...and another library's, with the same qualified name and another body.
#include <string>
#include <vector>

namespace shop {
struct RowFill
{
    std::vector<int> emptied;
    std::string focus;
};
}

int secondLength(int cells)
{
    shop::RowFill fill{std::vector<int>(cells, 1), "code"};
    return int(fill.emptied.size() + fill.focus.size());
}
