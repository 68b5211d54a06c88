#pragma once
// A stand-in for the layers the garage calls out to, recording the calls.

#include "garage/GarageServices.h"

struct RecordingGarageServices : GarageServices {
  void SetCarData() override { ++carUploads; }

  int carUploads = 0;
};
