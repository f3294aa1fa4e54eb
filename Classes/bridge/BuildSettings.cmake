# The values a build of the game is configured with: ids of the services the Java side talks
# to, the share links, the store publisher and the privacy addresses. Each one is a cache
# variable, so a release build sets the real value with -DTRESSLY_<NAME>=value and nothing in
# the sources changes. The defaults are made up; they only have the form the services expect.
#
# Rows: variable, form, made-up default, documentation. A form is a regular expression the
# whole value must match; configuring stops when a value does not have its form, so a mistyped
# id fails the build instead of failing quietly on a device. The values are never printed.

set(hex8 "[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
set(digit9 "[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]")
set(any5 "[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]")
set(link "https?://[^ \"\\\\]+")

set(TRESSLY_BUILD_SETTINGS
  "TRESSLY_GA_TRACKING_ID|[A-Z][A-Z]-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9][0-9]|XX-00000000-00|Google Analytics property id"
  "TRESSLY_LEADBOLT_BANNER_ID|${digit9}|900000001|Leadbolt banner section id"
  "TRESSLY_LEADBOLT_NOTIFICATION_ID|${digit9}|900000002|Leadbolt notification section id"
  "TRESSLY_LEADBOLT_APPWALL_ID|${digit9}|900000003|Leadbolt app-wall section id"
  "TRESSLY_INMOBI_PROPERTY_ID|${hex8}${hex8}${hex8}${hex8}|00000000000000000000000000000001|InMobi property id"
  "TRESSLY_INMOBI_LARGE_BANNER_ID|[1-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]|900000011|InMobi large banner placement id"
  "TRESSLY_INMOBI_MEDIUM_BANNER_ID|[1-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]|900000012|InMobi medium banner placement id"
  "TRESSLY_INMOBI_SMALL_BANNER_ID|[1-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]|900000013|InMobi small banner placement id"
  "TRESSLY_INMOBI_INTERSTITIAL_ID|[1-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]|900000014|InMobi interstitial placement id"
  "TRESSLY_HEYZAP_NUMBER|[1-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]|900000021|Heyzap publisher number"
  "TRESSLY_PLAYHAVEN_TOKEN|${hex8}${hex8}${hex8}${hex8}|00000000000000000000000000000002|PlayHaven token"
  "TRESSLY_PLAYHAVEN_SECRET|${hex8}${hex8}${hex8}${hex8}|00000000000000000000000000000003|PlayHaven secret"
  "TRESSLY_CHARTBOOST_APP_ID|${hex8}${hex8}${hex8}|000000000000000000000004|Chartboost app id"
  "TRESSLY_CHARTBOOST_APP_SIGNATURE|${hex8}${hex8}${hex8}${hex8}${hex8}|0000000000000000000000000000000000000005|Chartboost app signature"
  "TRESSLY_ADCOLONY_APP_ID|${any5}${any5}${any5}|app000000000006|AdColony app id"
  "TRESSLY_ADMOB_BANNER_UNIT_ID|${hex8}[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]|000000000000007|AdMob banner unit id"
  "TRESSLY_VUNGLE_APP_ID|${any5}${any5}${any5}[A-Za-z0-9]|vungle0000000008|Vungle app id"
  "TRESSLY_SHARE_DOWNLOAD_LINK|${link}|https://example.com/get-tressly|the game's short download link in the share text"
  "TRESSLY_SHARE_SOCIAL_LINK|${link}|https://example.com/lollux-games|the maker's social-network page in the share text"
  "TRESSLY_STORE_PUBLISHER_NAME|[A-Za-z0-9][A-Za-z0-9 .&_-]*|Example Games Studio|the maker's publisher name in the store search"
  "TRESSLY_PRIVACY_URL|${link}|https://example.com/privacy-policy|the privacy policy page the privacy link opens"
  "TRESSLY_PRIVACY_SHOWN_ADDRESS|[^ \"\\\\]+|example.com/privacy-policy|the privacy policy page as the privacy text shows it"
  "TRESSLY_SUPPORT_EMAIL|[^ @\"\\\\]+@[^ @\"\\\\]+\\.[^ @\"\\\\]+|support@example.com|the support e-mail address in the privacy text"
)

foreach(row ${TRESSLY_BUILD_SETTINGS})
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 form)
  list(GET fields 2 default)
  list(GET fields 3 doc)
  set(${name} "${default}" CACHE STRING "${doc}")
  if(NOT "${${name}}" MATCHES "^${form}$")
    message(FATAL_ERROR "${name}, ${doc}, does not have its form: ${form}")
  endif()
endforeach()

# Families mode: the build that stores' programmes for children's apps accept (a grown-up's gate
# before anything leaves the app, nothing opens by itself, no ads, no analytics).
option(TRESSLY_FAMILIES "Build the families mode of the game" OFF)
if(TRESSLY_FAMILIES)
  set(TRESSLY_FAMILIES_VALUE true)
else()
  set(TRESSLY_FAMILIES_VALUE false)
endif()

# Hair without motion: every strand drawn at the angle the tools set.
option(TRESSLY_STILL_HAIR "Build the game with hair that does not move" OFF)
if(TRESSLY_STILL_HAIR)
  set(TRESSLY_STILL_HAIR_VALUE true)
else()
  set(TRESSLY_STILL_HAIR_VALUE false)
endif()

set(TRESSLY_BUILD_SETTINGS_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${TRESSLY_BUILD_SETTINGS_DIR}/bridge/BuildSettings.h @ONLY)
