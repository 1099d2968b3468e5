// What a screen reader calls the row controls.
#include <gtest/gtest.h>

#include "app/rows/row_names.h"

namespace {

TEST(RowNamesTest, ButtonsNameTheirItemAndCaptionsLoseTheirMnemonicMarks) {
  const struct {
    const char* caption;
    const char* title;
    const char* name;
  } cases[] = {
      {"立即优化", "开启自动刷新", "立即优化: 开启自动刷新"},
      {"还原默认", "禁止自动播放", "还原默认: 禁止自动播放"},
      {"执行成功", "开启自动刷新", "执行成功: 开启自动刷新"},
      {"一键还原(&K)", "", "一键还原(K)"},
      {"A&&B", "x", "A&B: x"},
      {"尾&", "", "尾"},
      {"", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rows::RowButtonName(c.caption, c.title), c.name) << c.caption;
}

TEST(RowNamesTest, PicturesAndFieldsAreNamedByWhatTheyShow) {
  EXPECT_EQ(rows::RowIconName(0), "待优化");
  EXPECT_EQ(rows::RowIconName(1), "已优化");
  EXPECT_EQ(rows::RowIconName(2), "");
  EXPECT_EQ(rows::RowIconName(-1), "");
  EXPECT_EQ(rows::EntryFieldName(0), "名称");
  EXPECT_EQ(rows::EntryFieldName(1), "命令");
  EXPECT_EQ(rows::EntryFieldName(2), "");
}

}  // namespace
