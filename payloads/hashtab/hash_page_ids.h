#pragma once
// Dialog and control ids of the hash page (shared by the resource script,
// the page code and the tests that read the page).
#define IDD_HASH_PAGE 100
#define IDC_HASH_FILE_NAME 1000
// Row i (0..2): its algorithm's name and its read-only digest field.
#define IDC_HASH_NAME_FIRST 1001
#define IDC_HASH_VALUE_FIRST 1011
#define IDC_HASH_PROGRESS 1021
#define IDC_HASH_STATUS 1022
#define HASH_PAGE_ROWS 3
