// Resources of the gallery page built on the class-library layer alone.
#pragma once

#define IDR_LAYER_FRAME 29510
#define ID_LAYER_NEW 29511
#define ID_LAYER_OPEN 29512
#define ID_LAYER_SAVE 29513
#define ID_LAYER_ABOUT 29514
#define IDS_LAYER_READY 29515
#define IDD_LAYER_ABOUT 29516
#define IDC_LAYER_NAME 29517
