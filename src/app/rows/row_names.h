#pragma once
// What a screen reader calls a row's controls: a row button names its item
// ("立即优化: 开启自动刷新"), a state picture its state, an entry row's
// read-only fields what they hold.
#include <string>

namespace rows {

// A caption without its mnemonic marks ("一键还原(&K)" reads "一键还原(K)";
// "&&" is an ampersand).
std::string WithoutMnemonic(const std::string& caption);

// The name of a row's button: its caption, then the item it acts on.
std::string RowButtonName(const std::string& caption, const std::string& itemTitle);

// The name of a row's state picture: "待优化" for the to-do picture (0),
// "已优化" for the done one (1), "" for others.
std::string RowIconName(int iconIndex);

// The name of an entry row's read-only field by its place among the row's
// fields: "名称" for the first, "命令" for the second, "" after.
std::string EntryFieldName(int fieldIndex);

}  // namespace rows
