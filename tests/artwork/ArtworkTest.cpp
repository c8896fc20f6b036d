// Every picture a model embeds exists with its exact size, at 1x and at 2x
// (twice the size in both directions), and its frames divide its height
// evenly.

#include "../common/JuceEnvironment.h"

#include <juce_graphics/juce_graphics.h>

#if ORO_TEST_MODEL == 7
 #include <OroQL7Pictures.h>
namespace pictures = OroQL7Pictures;
#else
 #include <OroQL3Pictures.h>
namespace pictures = OroQL3Pictures;
#endif

namespace
{
struct Expected
{
    const char* resource;
    int width, height, frames;
};

// Sizes and frame counts as the editors, dialogs and about screen use them.
std::vector<Expected> expectedPictures()
{
    std::vector<Expected> shared = {
        { "dialog_background_png", 486, 200, 1 }, { "icon_warning_png", 50, 50, 1 }, { "icon_success_png", 50, 50, 1 },
        { "icon_failure_png", 50, 50, 1 },         { "button_ok_png", 108, 60, 2 },   { "button_cancel_png", 108, 60, 2 },
        { "button_save_png", 108, 60, 2 },         { "button_load_png", 108, 60, 2 }, { "button_new_folder_png", 108, 60, 2 },
        { "button_download_png", 108, 60, 2 },     { "button_overwrite_png", 108, 60, 2 }, { "browser_background_png", 518, 226, 1 },
        { "title_save_as_png", 100, 20, 1 },       { "title_load_png", 100, 20, 1 },
    };
#if ORO_TEST_MODEL == 7
    std::vector<Expected> model = {
        { "ql7_background_png", 800, 300, 1 },     { "ql7_about_png", 430, 240, 1 },          { "ql7_button_options_png", 77, 64, 2 },
        { "ql7_button_previous_png", 32, 64, 2 },  { "ql7_button_next_png", 32, 64, 2 },      { "ql7_switch_ab_png", 43, 42, 2 },
        { "ql7_button_copy_a_png", 66, 64, 2 },    { "ql7_button_copy_b_png", 66, 64, 2 },    { "ql7_switch_power_png", 51, 64, 2 },
        { "ql7_switch_phase_png", 34, 68, 2 },     { "ql7_knob_low_png", 55, 5656, 101 },     { "ql7_knob_mid_png", 55, 5656, 101 },
        { "ql7_knob_high_png", 55, 5656, 101 },    { "ql7_knob_output_png", 55, 5656, 101 },  { "ql7_selector_lowcut_png", 123, 540, 5 },
        { "ql7_selector_low_png", 118, 575, 5 },   { "ql7_selector_mid_png", 125, 812, 7 },   { "ql7_selector_high_png", 121, 460, 4 },
        { "ql7_selector_highcut_png", 122, 642, 6 }, { "ql7_switch_mid_q_png", 36, 34, 2 },
    };
#else
    std::vector<Expected> model = {
        { "ql3_background_png", 800, 300, 1 },      { "ql3_about_png", 430, 240, 1 },            { "ql3_button_options_png", 77, 64, 2 },
        { "ql3_button_previous_png", 32, 64, 2 },   { "ql3_button_next_png", 32, 64, 2 },        { "ql3_switch_ab_png", 43, 42, 2 },
        { "ql3_button_copy_a_png", 66, 64, 2 },     { "ql3_button_copy_b_png", 66, 64, 2 },      { "ql3_switch_power_png", 51, 64, 2 },
        { "ql3_switch_phase_png", 28, 62, 2 },      { "ql3_knob_low_png", 58, 5858, 101 },       { "ql3_knob_lowmid_png", 58, 5858, 101 },
        { "ql3_knob_highmid_png", 58, 5858, 101 },  { "ql3_knob_high_png", 58, 5858, 101 },      { "ql3_knob_output_png", 58, 5858, 101 },
        { "ql3_selector_lowcut_png", 100, 516, 6 }, { "ql3_selector_low_png", 132, 648, 6 },     { "ql3_selector_lowmid_png", 115, 1188, 11 },
        { "ql3_selector_highmid_png", 119, 1188, 11 }, { "ql3_selector_high_png", 120, 642, 6 }, { "ql3_selector_highcut_png", 108, 516, 6 },
        { "ql3_switch_low_shape_png", 35, 34, 2 },  { "ql3_switch_lowmid_q_png", 35, 34, 2 },    { "ql3_switch_highmid_q_png", 35, 34, 2 },
        { "ql3_switch_high_shape_png", 35, 34, 2 },
    };
#endif
    model.insert (model.end(), shared.begin(), shared.end());
    return model;
}
} // namespace

// The 2x version of a resource: "button_ok_png" gives "button_ok_2x_png".
std::string twoXName (const char* resource)
{
    const std::string name (resource);
    return name.substr (0, name.size() - 4) + "_2x_png";
}

TEST (Artwork, EveryPictureHasItsExactSizeAndFramesAtOneXAndTwoX)
{
    const auto expected = expectedPictures();
    EXPECT_EQ (pictures::namedResourceListSize, 2 * (int) expected.size()) << "each picture at 1x and 2x, nothing beyond";
    for (const auto& e : expected)
    {
        for (const int scale : { 1, 2 })
        {
            const auto name = scale == 1 ? std::string (e.resource) : twoXName (e.resource);
            int size = 0;
            const auto* data = pictures::getNamedResource (name.c_str(), size);
            ASSERT_NE (data, nullptr) << name;
            const auto image = juce::ImageCache::getFromMemory (data, size);
            ASSERT_TRUE (image.isValid()) << name;
            EXPECT_EQ (image.getWidth(), e.width * scale) << name;
            EXPECT_EQ (image.getHeight(), e.height * scale) << name;
            EXPECT_EQ (image.getHeight() % e.frames, 0) << name;

            // Loaded once: the cache hands out the same image again.
            EXPECT_EQ (juce::ImageCache::getFromMemory (data, size), image) << name;
        }
    }
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new oro::test::JuceEnvironment());
    return RUN_ALL_TESTS();
}
