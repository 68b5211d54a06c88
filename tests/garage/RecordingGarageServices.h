#pragma once
// A stand-in for the layers the garage calls out to, recording the calls and
// answering the rental questions from a table.

#include <map>
#include <string>

#include "garage/GarageServices.h"

struct RecordingGarageServices : GarageServices {
  void SetCarData() override { ++carUploads; }
  bool IsCarRented(const std::string& nomeCar) override { return secondsLeft.contains(nomeCar); }
  double GetRemainingTime(const std::string& nomeCar) override {
    const auto it = secondsLeft.find(nomeCar);
    return it == secondsLeft.end() ? 0 : it->second;
  }

  int carUploads = 0;
  std::map<std::string, double> secondsLeft;  // the cars rented, with their seconds left
};
