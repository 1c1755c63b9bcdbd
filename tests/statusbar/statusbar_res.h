// Resources the status bar tests supply as a host application would.
#pragma once

#define IDB_SB_SQUARE 31501
#define IDB_SB_WIDE 31502
#define ID_SB_FIRST 31510
#define ID_SB_SECOND 31511
#define ID_SB_THIRD 31512
#define ID_SB_FOURTH 31513
