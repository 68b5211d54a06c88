#include "scenes/GarageLinks.h"

#include "online/UserProfile.h"

void GarageLinks::SetCarData() {
  if (UserProfile* profile = UserProfile::Instance.get()) profile->SetCarData();
}
