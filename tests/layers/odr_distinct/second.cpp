// Its own namespace keeps the name apart from the other library's.
#include <string>
#include <vector>

namespace shop::second {
struct RowFill
{
    std::vector<int> emptied;
    std::string focus;
};
}

int secondLength(int cells)
{
    shop::second::RowFill fill{std::vector<int>(cells, 1), "code"};
    return int(fill.emptied.size() + fill.focus.size());
}
