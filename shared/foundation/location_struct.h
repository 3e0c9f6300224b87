// A device position as the Java side formats it.
#ifndef SHARED_FOUNDATION_LOCATION_STRUCT_H_
#define SHARED_FOUNDATION_LOCATION_STRUCT_H_

#include <string>

// Latitude and longitude in decimal degrees; "0.0" in either means that no
// position is known.
struct LocationStruct {
  std::string latitude = "0.0";
  std::string longitude = "0.0";
};

#endif  // SHARED_FOUNDATION_LOCATION_STRUCT_H_
