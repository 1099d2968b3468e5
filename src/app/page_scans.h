#pragma once
// A page's scan as the window runs it: the page view begins, the page's
// engine reads the system while the view shows its progress, and the view
// turns the rows into controls. An edition no page serves leaves the page
// untouched. Each returns the rows it showed.
#include "catalogue/tweak_catalogue.h"
#include "core/edition_classify.h"
#include "core/row_host.h"
#include "core/scan_result.h"
#include "services/service_page.h"
#include "startup/startup_page.h"

PageScan ShowRegistryScan(RowHost& host, const SystemFacts& facts, EditionFamily family);
PageScan ShowTweakCatalogueScan(RowHost& host, const SystemFacts& facts,
                                const TweakCatalogue& catalogue);
PageScan ShowServiceScan(RowHost& host, ServicesPage& page, const SystemFacts& facts,
                         EditionFamily family);
PageScan ShowStartupScan(RowHost& host, StartupPage& page, EditionFamily family);
// Shows a scan read beforehand, as the page's own scan would have left it.
void ShowReadScan(RowHost& host, const PageScan& scan);
