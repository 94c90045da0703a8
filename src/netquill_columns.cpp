// The columns of a table of blocks: the windows' titles and the texts of an
// IPv4 block's columns.
#include "netquill_columns.h"

#include <utility>

std::vector<const char*> Block_Column_Titles(Block_Table table)
{
    const unsigned family = table == Block_Table::IPV6_BLOCKS ? IPV6_ROWS : IPV4_ROWS;
    const Row_Table rows = table == Block_Table::IPV4_PLAN ? Row_Table::PLAN : Row_Table::BLOCKS;
    std::vector<const char*> titles;
    // A plan's own columns go first, where the eye starts: what each block is for.
    for (bool plan_columns : {true, false})
        for (const Block_Column& column : TABLE_COLUMNS)
            if (column.title != nullptr && (column.windows & family) != 0 && Column_In(column, family, rows) &&
                ((column.rows & PLAN_ROWS) != 0) == plan_columns)
                titles.push_back(column.title);
    return titles;
}

namespace {

template <std::size_t... I>
char* put_chosen(char* out, Block_Value value, const Net_Block<Ipv4>& block, const Block_Hosts& hosts,
                 std::index_sequence<I...>)
{
    ((value == TABLE_COLUMNS[I].value ? (out = Put_Ipv4_Value<TABLE_COLUMNS[I].value>(out, block, hosts)) : out),
     ...);
    return out;
}

}  // namespace

char* Put_Ipv4_Column(char* out, Block_Value value, const Net_Block<Ipv4>& block, const Block_Hosts& hosts)
{
    return put_chosen(out, value, block, hosts, std::make_index_sequence<TABLE_COLUMN_COUNT>());
}
