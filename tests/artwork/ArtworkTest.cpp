// Every picture a model embeds exists with its exact size, at 1x and at 2x
// (twice the size in both directions), and its frames divide its height
// evenly.

#include "../common/JuceEnvironment.h"

#include <juce_graphics/juce_graphics.h>

#include <OroSharedPictures.h>
#include <TestedModel.h>

namespace
{
struct Expected
{
    const char* resource;
    int width, height, frames;
};

// Sizes and frame counts as the editors, dialogs and about screen use them.
std::vector<Expected> expectedSharedPictures()
{
    std::vector<Expected> shared = {
        { "dialog_background_png", 486, 200, 1 }, { "icon_warning_png", 50, 50, 1 }, { "icon_success_png", 50, 50, 1 },
        { "icon_failure_png", 50, 50, 1 },         { "button_ok_png", 108, 60, 2 },   { "button_cancel_png", 108, 60, 2 },
        { "button_save_png", 108, 60, 2 },         { "button_load_png", 108, 60, 2 }, { "button_new_folder_png", 108, 60, 2 },
        { "button_download_png", 108, 60, 2 },     { "button_overwrite_png", 108, 60, 2 }, { "browser_background_png", 518, 226, 1 },
        { "title_save_as_png", 100, 20, 1 },       { "title_load_png", 100, 20, 1 },
    };
    return shared;
}

// The model's own, as its facts list them.
std::vector<Expected> expectedModelPictures()
{
    std::vector<Expected> model;
    for (const auto& p : oro::test::modelFacts().pictures)
        model.push_back ({ p.resource, p.width, p.height, p.frames });
    return model;
}
} // namespace

// The 2x version of a resource: "button_ok_png" gives "button_ok_2x_png".
std::string twoXName (const char* resource)
{
    const std::string name (resource);
    return name.substr (0, name.size() - 4) + "_2x_png";
}

void expectPictures (const std::vector<Expected>& expected, int tableSize, oro::pictures::ResourceFinder find)
{
    EXPECT_EQ (tableSize, 2 * (int) expected.size()) << "each picture at 1x and 2x, nothing beyond";
    for (const auto& e : expected)
    {
        for (const int scale : { 1, 2 })
        {
            const auto name = scale == 1 ? std::string (e.resource) : twoXName (e.resource);
            int size = 0;
            const auto* data = find (name.c_str(), size);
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

TEST (Artwork, EveryPictureHasItsExactSizeAndFramesAtOneXAndTwoX)
{
    expectPictures (expectedSharedPictures(), OroSharedPictures::namedResourceListSize, &OroSharedPictures::getNamedResource);
    const auto& model = oro::plugin::Model::pictures();
    ASSERT_NE (model.find, nullptr);
    EXPECT_STREQ (model.prefix, oro::test::modelFacts().id);
    expectPictures (expectedModelPictures(), model.count, model.find);
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new oro::test::JuceEnvironment());
    return RUN_ALL_TESTS();
}
