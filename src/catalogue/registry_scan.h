#pragma once
// The registry page's scan: lists every catalogue item of the running
// edition's family as still to optimise or already optimised.
#include "catalogue/tweak_catalogue.h"
#include "core/edition_classify.h"
#include "core/result_rows.h"
#include "core/row_host.h"

// Rebuilds scrlbx1 from the live registry with the catalogue of the family:
// Vista-and-later or XP. EditionFamily::Unsupported leaves the page untouched.
void ScanRegistryTweaks(RowHost& host, const SystemFacts& facts, EditionFamily family);

// The scan of one catalogue variant: the same two passes for every variant.
void ScanTweakCatalogue(RowHost& host, const SystemFacts& facts, const TweakCatalogue& catalogue);

// Texts and names of the page that the scan writes.
constexpr char kRegistryHeaderName[] = "ftj";
constexpr char kRegistryHeaderText[] =
    "以下为已优化的项目,您可以使用\"还原默认\"来撤销已优化的设置";
constexpr char kStatusPrefix[] = "正在检查优化项目：";
constexpr char kScanDoneText[] = "扫描完毕,您可以使用一键优化进行快速处理！";
