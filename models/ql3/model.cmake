oro_model(ql3
    PRODUCT_NAME "ORO-QL3"
    PLUGIN_CODE Toq3
    BUNDLE_ID oro-ql3
    CLASS_PREFIX Oro_ql3
    NAMESPACE oro::ql3
    MODEL_HEADER Ql3Model.h
    SOURCES Ql3Model.cpp Ql3Layout.cpp Ql3Scenes.cpp
    PRESET_EXTENSION .to3p
    LEGACY_MAGIC PTOQ3
    LEGACY_IMAGE_SIZE 108
    ACCENT 0xff4fb3d9)
