oro_model(ql7
    PRODUCT_NAME "ORO-QL7"
    PLUGIN_CODE Toq7
    BUNDLE_ID oro-ql7
    CLASS_PREFIX Oro_ql7
    NAMESPACE oro::ql7
    MODEL_HEADER Ql7Model.h
    SOURCES Ql7Model.cpp Ql7Layout.cpp Ql7Scenes.cpp
    PRESET_EXTENSION .to7p
    LEGACY_MAGIC PTOQ7
    LEGACY_IMAGE_SIZE 84
    ACCENT 0xffd9a441)
