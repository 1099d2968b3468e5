#pragma once
// `scan`: the window's three page scans (registry catalogue of the running
// edition, services, start-up entries) as the console reports them: for
// people, one line per item grouped by page and section; for scripts, one
// versioned JSON document of the result rows (docs/console.md).
#include <string>
#include <vector>

#include "core/edition_classify.h"
#include "core/scan_result.h"
#include "services/service_page.h"

// The version of the JSON document; raised when a field changes meaning or goes.
constexpr int kScanSchema = 1;

// The scans of the family of facts.editionName, in page order. False for an
// edition the pages do not serve (nothing is scanned). The services page
// takes other makers' services from appServices.
bool RunPageScans(const SystemFacts& facts, std::vector<PageScan>& pages,
                  const ServicesPage::AppServiceSource& appServices = EnumAppServices);

// "== page", "-- section", then "id  state (Chinese / English)  title" per
// item; a section without items has the line "(无 / none)".
std::string ScanText(const std::vector<PageScan>& pages);

// {"schema":1,"edition":..,"is64BitWindows":..,"rows":[{"id","page","section",
// "state","title","advice","ticked","enabled","icon","command","source"},..],
// "signers":..}; "signers" is signersJson (SignersJson), left out when empty.
std::string ScanJson(const std::vector<PageScan>& pages, const SystemFacts& facts,
                     const std::string& signersJson = std::string());

// `scan`: the page scans, then their text, or for json their document with
// the signers (SignersJson). Other makers' services are read once, for their
// rows and their signers. False for an edition the pages do not serve.
bool RunScanReport(const SystemFacts& facts, bool json, std::string& report);
