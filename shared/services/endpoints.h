// The web endpoints of the analytics and attribution services.
#ifndef SHARED_SERVICES_ENDPOINTS_H_
#define SHARED_SERVICES_ENDPOINTS_H_

#include <string>

namespace ravlen {
namespace endpoints {

// The own analytics endpoint, an https URL whose path is "/analytics.php".
std::string AnalyticsUrl();
// The attribution endpoint, an https URL whose path is "/it.php".
std::string AttributionUrl();

// Tests only: points both at another server (a loopback peer).
void SetForTesting(const std::string& analytics, const std::string& attribution);

}  // namespace endpoints
}  // namespace ravlen

#endif  // SHARED_SERVICES_ENDPOINTS_H_
