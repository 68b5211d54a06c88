#pragma once
// One entry of the dealership's catalogue: what the screen shows and charges
// for a car, in the order the cloud save and the screens know it. The kit's
// car catalogue (data/cars.json) already carries exactly these fields for
// every car, so the dealership's entry is that listing; the dealership copies
// it at start and then overwrites the run-time fields (owned, rented) and the
// figures the upgrade shop stores.

#include "content/CarCatalogue.h"

using CarBluePrint = CarListing;
