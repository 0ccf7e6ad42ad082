/*
 * Defines the names under which each package resource is stored and the name of the progress text
 * field; ids and type codes for these are in spackdefs.h.
 */
#include "spackdefs.h"

const char* gkEndScriptName = "endscript";
const char* gkPreUpdateName = "preupdatezip";
const char* gkBitmapName = "splashbitmap";
const char* gkSVGIcon = "svgicon";
const char* gkLicenseText = "licensetext";
const char* gkProductName = "productname";
const char* gkAuthorName = "authorname";
const char* gkDescriptionText = "descriptiontext";
const char* gkVersion = "version";
const char* gkFiles = "files";
const char* gkPayloadDigest = "payloaddigest";
const char* gkPackageOffsetName = "packagemarker";

const char* gkUpdateMessageName = "spackupdatetext";
