#pragma once

// InMobi on the Java side: a property id and a numeric placement id per ad.
class InMobiX {
public:
    static void IM_initInterstitial(const char* propertyId, long long placementId);
    static void IM_initBanenr(const char* propertyId, long long placementId);
};
