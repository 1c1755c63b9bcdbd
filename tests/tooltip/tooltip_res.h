/*
 * Ids of the string table texts that the tooltip tests use.
 */
#pragma once

#define IDS_TIP_FROM_TABLE 12101
#define IDS_TIP_ANSWERED 12102
