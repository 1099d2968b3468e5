#include "core/scan_result.h"

namespace {

struct SectionName {
  const char* word;
  const char* heading;
};

constexpr SectionName kSectionNames[] = {
    {kSectionToOptimise, "待优化 / to optimise"},
    {kSectionOptimised, "已优化 / optimised"},
    {kSectionOtherMakers, "应用程序加载的服务 / other makers' services"},
    {kSectionStartupEntries, "常规启动项 / Run keys and Startup folders"},
    {kSectionScheduledTasks, "计划任务 / scheduled tasks"},
    {kSectionShellExtensions, "DLL模块 / context-menu modules"},
};

}  // namespace

const char* PageWord(ScanPage page) {
  switch (page) {
    case ScanPage::Registry: return "registry";
    case ScanPage::Services: return "services";
    case ScanPage::Startup: return "startup";
  }
  return "";
}

const char* PageHeading(ScanPage page) {
  switch (page) {
    case ScanPage::Registry: return "注册表 / registry";
    case ScanPage::Services: return "服务 / services";
    case ScanPage::Startup: return "启动项 / start-up";
  }
  return "";
}

const char* StateWord(ItemState state) {
  switch (state) {
    case ItemState::NeedsOptimising: return "needs-optimising";
    case ItemState::Optimised: return "optimised";
    case ItemState::OtherMakersService: return "other-makers-service";
    case ItemState::StartupEntry: return "startup-entry";
    case ItemState::Information: return "information";
  }
  return "";
}

const char* StateChinese(ItemState state) {
  switch (state) {
    case ItemState::NeedsOptimising: return "待优化";
    case ItemState::Optimised: return "已优化";
    case ItemState::OtherMakersService: return "第三方服务";
    case ItemState::StartupEntry: return "启动项";
    case ItemState::Information: return "信息";
  }
  return "";
}

const char* StateEnglish(ItemState state) {
  switch (state) {
    case ItemState::NeedsOptimising: return "needs optimising";
    case ItemState::Optimised: return "optimised";
    case ItemState::OtherMakersService: return "other maker's service";
    case ItemState::StartupEntry: return "start-up entry";
    case ItemState::Information: return "information";
  }
  return "";
}

const char* IconWord(IconKind icon) { return icon == IconKind::Done ? "done" : "attention"; }

const char* ScopeWord(ItemScope scope) { return scope == ItemScope::User ? "user" : "machine"; }

std::string SectionHeading(const std::string& section) {
  for (const SectionName& name : kSectionNames)
    if (section == name.word) return name.heading;
  return section;
}

ResultRow InformationRow(ScanPage page, const std::string& section, const std::string& name,
                         const std::string& text) {
  ResultRow row;
  row.id = name;
  row.page = page;
  row.section = section;
  row.state = ItemState::Information;
  row.title = text;
  row.controls.caption = name;
  return row;
}

std::vector<const ResultRow*> ItemRows(const PageScan& scan) {
  std::vector<const ResultRow*> items;
  for (const ResultRow& row : scan.rows)
    if (row.state != ItemState::Information) items.push_back(&row);
  return items;
}

std::string ServiceStartWord(std::uint32_t start) {
  switch (start) {
    case 2:
      return "automatic";
    case 3:
      return "manual";
    case 4:
      return "disabled";
  }
  return "start-" + std::to_string(start);
}
