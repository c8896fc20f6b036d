# The product record: what every model, the package, the manual and the
# stored documents share. The version is written here and nowhere else; the
# build hands these to CMake's targets and, through the generated
# <ProductIdentity.h>, to the code and the tests.
set(ORO_VERSION 1.1.5)
set(ORO_VENDOR "Tolvar")
set(ORO_WEBSITE "https://tolvar.example")
set(ORO_SUPPORT_EMAIL "support@tolvar.example")
# Before a model's bundle id ("com.tolvar.oro-ql7") and product name in the
# documents' product ID ("com.tolvar.ORO-QL7").
set(ORO_ID_PREFIX "com.tolvar")
# Before a model's bundle id in its LV2 URI.
set(ORO_LV2_URI_PREFIX "https://tolvar.example/plugins")
set(ORO_PACKAGE_NAME "oro-ql")
