#include "console/scan_report.h"

#include <optional>

#include "catalogue/registry_scan.h"
#include "console/signer_report.h"
#include "console/tool_version.h"
#include "core/json_text.h"
#include "core/utf.h"
#include "services/service_page.h"
#include "startup/startup_page.h"
#include "sysaccess/system.h"

namespace {

constexpr char kNoItemsLine[] = "   (无 / none)\n";

const char* Bool(bool value) { return value ? "true" : "false"; }

// Shown text: a name kept exactly (a lone surrogate) becomes U+FFFD, so the
// document stays UTF-8.
std::string Text(const std::string& text) { return JsonQuoted(DisplayText(text)); }

std::string RowJson(const ResultRow& row) {
  return std::string("{\"id\":") + Text(row.id) + ",\"page\":" + JsonQuoted(PageWord(row.page)) +
         ",\"section\":" + JsonQuoted(row.section) + ",\"state\":" + JsonQuoted(StateWord(row.state)) +
         ",\"title\":" + Text(row.title) + ",\"advice\":" + JsonQuoted(row.advice) +
         ",\"ticked\":" + Bool(row.ticked) + ",\"enabled\":" + Bool(row.enabled) +
         ",\"icon\":" + JsonQuoted(IconWord(row.icon)) + ",\"command\":" + Text(row.command) +
         ",\"source\":" + Text(row.source) + ",\"scope\":" + JsonQuoted(ScopeWord(row.scope)) + "}";
}

bool SectionHasItems(const PageScan& page, const std::string& section) {
  for (const ResultRow* row : ItemRows(page))
    if (row->section == section) return true;
  return false;
}

}  // namespace

bool RunPageScans(const SystemFacts& facts, std::vector<PageScan>& pages,
                  const ServicesPage::AppServiceSource& appServices) {
  const EditionFamily family = FamilyOfEdition(facts.editionName);
  const TweakCatalogue* catalogue = TweakCatalogueFor(family);
  if (catalogue == nullptr) return false;
  NoScanProgress quiet;
  pages.emplace_back();
  ScanTweakCatalogue(facts, *catalogue, quiet, pages.back());
  ServicesPage services(appServices);
  pages.push_back(services.Scan(facts, family, quiet));
  StartupPage startup;
  pages.push_back(startup.Scan(family, quiet));
  return true;
}

std::string ScanText(const std::vector<PageScan>& pages) {
  std::string out;
  for (const PageScan& page : pages) {
    out += "== " + std::string(PageHeading(page.page)) + "\n";
    std::string section;
    bool emptyShown = false;
    for (const ResultRow& row : page.rows) {
      if (row.section != section) {
        section = row.section;
        emptyShown = false;
        out += "-- " + SectionHeading(section) + "\n";
      }
      if (row.state == ItemState::Information) {
        // Headings repeat the section; only an empty section gets a line.
        if (!SectionHasItems(page, row.section) && !emptyShown) out += kNoItemsLine;
        emptyShown = true;
        continue;
      }
      out += DisplayText(row.id) + "  " + StateChinese(row.state) + " / " + StateEnglish(row.state) + "  " +
             row.title + "\n";
    }
  }
  return out;
}

std::string ScanJson(const std::vector<PageScan>& pages, const SystemFacts& facts,
                     const std::string& signersJson) {
  std::string out = "{\"schema\":" + std::to_string(kScanSchema) + ",\"tool\":" + ToolJson() +
                    ",\"edition\":" + JsonQuoted(facts.editionName) +
                    ",\"is64BitWindows\":" + Bool(facts.is64BitWindows) + ",\"rows\":[";
  bool first = true;
  for (const PageScan& page : pages) {
    for (const ResultRow& row : page.rows) {
      out += (first ? "\n" : ",\n") + RowJson(row);
      first = false;
    }
  }
  out += "\n]";
  if (!signersJson.empty()) out += ",\n\"signers\":" + signersJson;
  return out + "}\n";
}

bool RunScanReport(const SystemFacts& facts, bool json, std::string& report) {
  // The pages and the signers name many programs and modules more than once.
  VersionReadMemory versions;
  std::optional<std::vector<AppService>> appServices;
  const auto readAppServices = [&appServices] {
    if (!appServices) appServices = EnumAppServices();
    return *appServices;
  };
  std::vector<PageScan> pages;
  if (!RunPageScans(facts, pages, readAppServices)) return false;
  report = json ? ScanJson(pages, facts, SignersJson(SystemSignatureCheck(), readAppServices()))
                : ScanText(pages);
  return true;
}
