// Outside input that a reader must refuse or read within its bounds: text
// the parser cannot take, documents of every shape and size, stored paths,
// links and files that are not regular.

#include "StateTestSupport.h"

#include <processor/BoundedFolderWalk.h>

using namespace oro::test;
using namespace oro::test::state;

TEST (SafeXml, TextTheParserCannotTakeIsRefused)
{
    using oro::SafeXml;
    EXPECT_TRUE (SafeXml::isStrictUtf8 ("plain \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", 15));
    for (const char* bad : { "ends inside \xc9", "\xc0\xaf overlong", "\xed\xa0\x80 surrogate", "\xf5\x80\x80\x80 too high", "\xff" })
        EXPECT_FALSE (SafeXml::isStrictUtf8 (bad, std::strlen (bad))) << bad;

    const std::string truncated = "<tolvarPatch><a>text\xc9";
    EXPECT_EQ (SafeXml::parse (truncated.data(), truncated.size()), nullptr);

    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_EQ (SafeXml::parse (deep.data(), deep.size()), nullptr);

    const std::string good = "\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- saved --><tolvarPatch b=\"2\" a='&lt;&#65;&#x42;&amp;'>"
                             "<Properties/>  <![CDATA[raw <text>]]><!-- note -->tail &quot;x&quot;</tolvarPatch>\n";
    const auto parsed = SafeXml::parse (good.data(), good.size());
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getAttributeName (0), "b") << "attributes keep their order";
    EXPECT_EQ (parsed->getAttributeValue (1), "<AB&");
    EXPECT_EQ (parsed->getAllSubText(), "raw <text>tail \"x\"");
    EXPECT_NE (parsed->getChildByName ("Properties"), nullptr);

    for (const char* bad : { "<a><?x</a>", "<a>&unknown;</a>", "<a b=\"1\" b=\"2\"/>", "<a></b>", "<a>", "<a/><b/>", "<a b=1/>",
                             "<a><!-- open</a>", "<a>&#0;</a>", "<a b=\"<\"/>", "<a/>trailing",
                             // No document type, so no entity can be defined or expanded.
                             "<!DOCTYPE a><a/>", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>",
                             "<!DOCTYPE a [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;\">]><a>&c;&c;</a>",
                             "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>" })
        EXPECT_EQ (SafeXml::parse (bad, std::strlen (bad)), nullptr) << bad;

    // Through the host state: a block whose text ends in a broken sequence.
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const std::uint32_t length = (std::uint32_t) truncated.size();
    block.append (&length, 4);
    block.append (truncated.data(), truncated.size());
    Processor p;
    p.setStateInformation (block.getData(), (int) block.getSize());
    expectValues (p, defaults());
}

namespace
{
double secondsFor (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

// A document of about size bytes: head, then piece repeated, then tail.
std::string repeatedDocument (const std::string& head, const std::string& piece, const std::string& tail, std::size_t size)
{
    std::string text = head;
    text.reserve (size);
    while (text.size() + piece.size() + tail.size() <= size)
        text += piece;
    return text + tail;
}

juce::MemoryBlock stateBlockOf (const std::string& text)
{
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const auto length = (std::uint32_t) text.size();
    block.append (&length, 4);
    block.append (text.data(), text.size());
    block.append ("", 1);
    return block;
}
} // namespace

TEST (HostileInput, DocumentsOfEveryKindAreReadOrRefusedInLinearTime)
{
    using oro::SafeXml;
    const std::size_t size = SafeXml::maximumBytes - 16;
    std::string nested;
    for (int i = 0; i < SafeXml::maximumDepth; ++i)
        nested += "<a>";
    std::string unnested;
    for (int i = 0; i < SafeXml::maximumDepth; ++i)
        unnested += "</a>";

    // The plug-in's own whole state at 4 MB: long stored preset paths.
    Processor source;
    const auto pathLength = (int) (size / 24) - 1200;
    for (int program = 0; program < 12; ++program)
    {
        source.setCurrentProgram (program);
        for (int slot = 0; slot < 2; ++slot)
        {
            Probe::setSelectedSlot (source, slot);
            Probe::setCurrentPresetPath (source, juce::String::repeatedString ("p", pathLength));
        }
    }
    const auto ownShape = Probe::createPatchDocument (source, oro::DocumentMode::wholeState)->toString().toStdString();
    ASSERT_GT (ownShape.size(), size - 64 * 1024);
    ASSERT_LE (ownShape.size(), SafeXml::maximumBytes);

    const struct
    {
        const char* kind;
        std::string text;
        bool accepted;
    } cases[] = {
        { "own shape", ownShape, true },
        { "text lines", repeatedDocument ("<tolvarPatch>", "a short line of text\n", "</tolvarPatch>", size), false },
        { "text pieces between entities", repeatedDocument ("<tolvarPatch>", "x&amp;", "</tolvarPatch>", size), false },
        { "empty elements", repeatedDocument ("<tolvarPatch>", "<a/>", "</tolvarPatch>", size), false },
        { "elements in comments", repeatedDocument ("<tolvarPatch><!--", "<a/>", "--></tolvarPatch>", size), true },
        { "deep nesting to the limit", "<tolvarPatch>" + nested + "text" + unnested + "</tolvarPatch>", true },
        { "deep nesting with long text", repeatedDocument ("<tolvarPatch>" + nested, "text ", unnested + "</tolvarPatch>", size), false },
        { "nesting beyond the limit", "<tolvarPatch>" + nested + "<a>" + "</a>" + unnested + "</tolvarPatch>", false },
        { "longest text", "<tolvarPatch>" + std::string (SafeXml::maximumTextBytes, 'x') + "</tolvarPatch>", true },
        { "text beyond the bound", "<tolvarPatch>" + std::string (SafeXml::maximumTextBytes + 1, 'x') + "</tolvarPatch>", false },
        { "quoted signs", "<tolvarPatch a=\"=>='\" b='\"=\"'/>", true },
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::XmlElement> parsed;
        const double seconds = secondsFor ([&] { parsed = SafeXml::parse (c.text.data(), c.text.size()); });
        EXPECT_EQ (parsed != nullptr, c.accepted) << c.kind;
        EXPECT_LT (seconds, 1.0) << c.kind;
    }

    // Ever new tag and attribute names: elements of 40 attributes whose
    // names all differ and arrive in descending order (each one would go to
    // the front of the framework's sorted name pool), then as many names as a
    // document may hold, each new, over the whole size.
    const auto unique = std::to_string (juce::Time::getHighResolutionTicks() % 1000000);
    std::string distinct = "<tolvarPatch>";
    for (int e = 0, name = 200000; e < SafeXml::maximumElements - 10; ++e)
    {
        distinct += "<e";
        for (int a = 0; a < SafeXml::maximumAttributesPerElement; ++a)
            distinct += " d" + unique + "_" + std::to_string (name--) + "=\"1\"";
        distinct += "/>";
    }
    distinct += "</tolvarPatch>";
    const auto namesUpTo = [&] (int count) {
        std::string text = "<tolvarPatch>";
        for (int e = 0; text.size() < size - 4096; ++e)
            text += "<e b" + unique + "_" + std::to_string (e % (count - 2)) + "=\"1\">" + std::string (1000, 'x') + "</e>";
        return text + "</tolvarPatch>";
    };
    const struct
    {
        const char* kind;
        std::string text;
        bool accepted;
    } nameCases[] = {
        { "ever new names", distinct, false },
        { "as many names as allowed", namesUpTo (SafeXml::maximumDistinctNames), true },
        { "one name more", namesUpTo (SafeXml::maximumDistinctNames + 1), false },
    };
    ASSERT_LT (distinct.size(), SafeXml::maximumBytes);
    for (const auto& c : nameCases)
    {
        std::unique_ptr<juce::XmlElement> parsed;
        const double seconds = secondsFor ([&] { parsed = SafeXml::parse (c.text.data(), c.text.size()); });
        EXPECT_EQ (parsed != nullptr, c.accepted) << c.kind;
        EXPECT_LT (seconds, 1.0) << c.kind;
    }

    // Many distinct attributes on one element: refused past the bound.
    std::string attributes = "<tolvarPatch";
    for (int i = 0; attributes.size() < size - 16; ++i)
        attributes += " a" + std::to_string (i) + "=\"1\"";
    attributes += "/>";
    const double attributeSeconds = secondsFor ([&] { EXPECT_EQ (SafeXml::parse (attributes.data(), attributes.size()), nullptr); });
    EXPECT_LT (attributeSeconds, 1.0);

    // The bounds themselves: up to them a document is read.
    const auto elements = [] (int n) { return "<tolvarPatch>" + repeatedDocument ("", "<a/>", "", 4 * (std::size_t) (n - 1)) + "</tolvarPatch>"; };
    const auto withAttributes = [] (int n) {
        std::string text = "<tolvarPatch";
        for (int i = 0; i < n; ++i)
            text += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
        return text + "/>";
    };
    for (const auto& [text, accepted] : { std::pair { elements (SafeXml::maximumElements), true },
                                          std::pair { elements (SafeXml::maximumElements + 1), false },
                                          std::pair { withAttributes (SafeXml::maximumAttributesPerElement), true },
                                          std::pair { withAttributes (SafeXml::maximumAttributesPerElement + 1), false } })
        EXPECT_EQ (SafeXml::parse (text.data(), text.size()) != nullptr, accepted) << text.substr (0, 60);

    const auto many = SafeXml::parse (elements (1000).data(), elements (1000).size());
    ASSERT_NE (many, nullptr);
    EXPECT_EQ (many->getNumChildElements(), 999) << "children keep their number and order";
    const auto ordered = withAttributes (SafeXml::maximumAttributesPerElement);
    const auto parsedAttributes = SafeXml::parse (ordered.data(), ordered.size());
    ASSERT_NE (parsedAttributes, nullptr);
    EXPECT_EQ (parsedAttributes->getAttributeValue (39), "39");

    // Through the host state: the 4 MB text document changes nothing, quickly.
    Processor p;
    const auto block = stateBlockOf (cases[1].text);
    EXPECT_LT (secondsFor ([&] { p.setStateInformation (block.getData(), (int) block.getSize()); }), 1.0);
    expectValues (p, defaults());
}

// Documents the reader accepts at its element bound, shaped so that the
// stored-state converters walk every element: one preset of values only, and
// whole states of as many Properties as fit. Every path that decodes them
// (host state, program state, preset file, the modified mark) takes them in
// bounded time and applies only what they name.
TEST (HostileInput, DocumentsAtTheReaderBoundsShapedForTheConvertersStayLinear)
{
    using oro::SafeXml;
    const std::string gain = expectedParameters()[(size_t) bandGainIndex()].name;
    const std::string value = "<Value property=\"" + gain + "\">0.25</Value>";

    // Root, Properties and values up to the bound.
    std::string values = "<tolvarPatch><Properties " + standardAttributes().toStdString() + ">";
    for (int i = 0; i < SafeXml::maximumElements - 2; ++i)
        values += value;
    values += "</Properties></tolvarPatch>";

    // Root and Properties / Preset / Channel / Value groups up to the bound,
    // each saying it was saved on slot B of program 0 but holding slot A only.
    std::string properties = "<tolvarPatch>";
    for (int i = 0; i < (SafeXml::maximumElements - 1) / 4; ++i)
        properties += "<Properties a=\"\" b=\"\" c=\"\" activePreset=\"0\"><Preset preset=\"0\" activeChannel=\"1\">"
                      "<Channel channel=\"0\" presetPath=\"P\">" + value + "</Channel></Preset></Properties>";
    properties += "</tolvarPatch>";

    for (const auto* text : { &values, &properties })
    {
        ASSERT_NE (SafeXml::parse (text->data(), text->size()), nullptr) << "within the bounds";
        const auto block = stateBlockOf (*text);
        const auto file = writePresetFile ("Bound" + juce::String (extension), juce::String (*text));

        Processor state, program, preset;
        EXPECT_LT (secondsFor ([&] { state.setStateInformation (block.getData(), (int) block.getSize()); }), 1.0);
        EXPECT_LT (secondsFor ([&] { program.setCurrentProgramStateInformation (block.getData(), (int) block.getSize()); }), 1.0);
        EXPECT_LT (secondsFor ([&] { preset.getPresetStore().load (file.getFullPathName()); }), 1.0);
        EXPECT_LT (secondsFor ([&] { (void) Probe::presetDocumentDiffers (preset, oro::SafeXml::parseFile (file)); }), 1.0);

        if (text == &values)
        {
            EXPECT_FLOAT_EQ (preset.getParameter (bandGainIndex()), 0.25f) << "the preset's one value, named many times";
            expectValues (state, defaults()); // its values are no programs' slots
        }
        else
        {
            EXPECT_EQ (Probe::selectedSlot (state), 0) << "the saved slot B was never read";
            EXPECT_FLOAT_EQ (state.getParameter (bandGainIndex()), 0.25f);
            EXPECT_EQ (Probe::presetPath (state, 0), "P");
            Probe::setSelectedSlot (state, 1);
            EXPECT_FLOAT_EQ (state.getParameter (bandGainIndex()), 0.5f) << "slot B was never named";
            EXPECT_EQ (preset.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::presetOfAnotherProduct);
        }
    }
}

TEST (HostileInput, LongAndDeepStoredPathsAreRefusedBeforeAnyFileIsBuilt)
{
    Processor p;
    const auto& library = Probe::getPresetLibrary (p);
    const juce::String megabytePath = juce::String::repeatedString ("a\\", 512 * 1024) + "x" + extension;
    const juce::String name255 = juce::String::repeatedString ("n", 255);
    const juce::String deep17 = juce::String::repeatedString ("d\\", 16) + "x" + extension;
    const juce::String deep18 = juce::String::repeatedString ("d\\", 17) + "x" + extension;
    const juce::String long4097 = juce::String::repeatedString (name255 + "\\", 16) + juce::String::repeatedString ("z", 4097 - 16 * 256);
    const struct
    {
        juce::String path;
        bool resolves;
    } cases[] = {
        { megabytePath, false }, { deep18, false }, { deep17, true },           { long4097, false },
        { name255, true },       { name255 + "n", false }, { "ok\\" + name255, true },
    };
    for (const auto& c : cases)
    {
        bool resolved = false;
        EXPECT_LT (secondsFor ([&] { resolved = library.resolve (c.path).has_value(); }), 0.5) << c.path.length();
        EXPECT_EQ (resolved, c.resolves) << c.path.substring (0, 40) << "... (" << c.path.length() << ")";
    }

    // From a host project: a path beyond the bounds is dropped as it is
    // decoded (the slot keeps the default path, so no label or program name
    // carries a megabyte), one within them is kept as stored, resolvable or
    // not; all without delay.
    const auto restoredPath = [&] (const juce::String& stored) {
        auto document = Probe::createPatchDocument (p, oro::DocumentMode::wholeState);
        document->getChildByName ("Properties")->getChildElement (0)->getChildElement (0)->setAttribute ("presetPath", stored);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*document, block);
        p.setCurrentProgram (3);
        EXPECT_LT (secondsFor ([&] { p.setStateInformation (block.getData(), (int) block.getSize()); }), 2.0);
        return Probe::currentPresetPath (p);
    };
    const juce::String defaultPath = Processor::model().defaultPresetPath;
    for (const auto& c : cases)
        EXPECT_EQ (restoredPath (c.path), c.path == megabytePath || c.path == long4097 || c.path == deep18 || c.path == name255 + "n" ? defaultPath : c.path)
            << c.path.substring (0, 40) << "... (" << c.path.length() << ")";
    restoredPath (megabytePath);
    EXPECT_EQ (p.getProgramName (0), oro::PresetLibrary::nameOf (defaultPath));
    EXPECT_EQ (p.getPresetStore().load (presetFolder().getFullPathName() + "/" + megabytePath.replaceCharacter ('\\', '/')), oro::PresetStatus::notAPreset);
}

// Links below the preset folder whose resolution is longer than the path
// limit: the real path cannot be worked out, and that counts as outside.
TEST (HostileInput, LinksResolvingBeyondThePathLimitLeadNowhere)
{
    Processor p;
    presetFolder().createDirectory();
    const auto outside = presetFolder().getParentDirectory().getParentDirectory().getChildFile ("Far");
    outside.deleteRecursively();
    ASSERT_TRUE (outside.createDirectory());

    // Far/<24 folders of 200 letters>, made step by step (no path that long
    // can be named at once), with a preset at the bottom.
    int dir = open (outside.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE (dir, 0);
    int halfway = -1;
    const std::string folderName (200, 'f');
    for (int i = 0; i < 24; ++i)
    {
        ASSERT_EQ (mkdirat (dir, folderName.c_str(), 0755), 0);
        const int next = openat (dir, folderName.c_str(), O_RDONLY | O_DIRECTORY);
        if (i == 11)
            halfway = dup (next);
        close (dir);
        dir = next;
        ASSERT_GE (dir, 0);
    }
    const auto secret = presetDocument (standardAttributes(), { { "outputVol", "number", "1.0" } });
    const std::string secretName = std::string ("Secret") + extension;
    const int fd = openat (dir, secretName.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (write (fd, secret.toRawUTF8(), secret.getNumBytesAsUTF8()), (ssize_t) secret.getNumBytesAsUTF8());
    close (fd);

    // Two links, each within the limit: Outside leads twelve folders down,
    // its Next twelve more. Together they resolve beyond the path limit.
    juce::String halfwayPath = outside.getFullPathName(), rest;
    for (int i = 0; i < 12; ++i)
    {
        halfwayPath += "/" + juce::String (folderName);
        rest += juce::String (i == 0 ? "" : "/") + juce::String (folderName);
    }
    ASSERT_EQ (symlinkat (rest.toRawUTF8(), halfway, "Next"), 0);
    close (halfway);
    const auto link = presetFolder().getChildFile ("Outside");
    link.deleteFile();
    ASSERT_EQ (symlink (halfwayPath.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    const auto through = link.getChildFile ("Next");

    EXPECT_FALSE (Probe::getPresetLibrary (p).contains (through.getChildFile (secretName)));
    EXPECT_EQ (p.getPresetStore().load (through.getChildFile (secretName).getFullPathName()), oro::PresetStatus::notAPreset);
    EXPECT_FALSE (p.getPresetStore().differs (through.getChildFile (secretName)));
    EXPECT_FALSE (Probe::getPresetLibrary (p).resolve ("Outside\\Next\\" + juce::String (secretName)).has_value());
    EXPECT_FALSE (p.getPresetStore().save (through.getChildFile (juce::String ("Written") + extension)));
    EXPECT_FALSE (p.getPresetStore().save (link.getChildFile (juce::String ("Written") + extension)));
    const std::string writtenName = std::string ("Written") + extension;
    EXPECT_NE (faccessat (dir, writtenName.c_str(), F_OK, 0), 0) << "nothing written outside";
    EXPECT_EQ (p.getParameter (numParameters - 1), 0.5f) << "nothing read from outside";
    close (dir);
    link.deleteFile();
    outside.deleteRecursively();
}

// Whatever sits in the preset folder under a preset's name, only regular
// files are opened: a pipe would block its reader for good.
TEST (HostileInput, OnlyRegularFilesAreOpened)
{
    Processor p;
    presetFolder().createDirectory();
    const auto pipe = presetFolder().getChildFile (juce::String ("Pipe") + extension);
    pipe.deleteFile();
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);
    const auto folder = presetFolder().getChildFile (juce::String ("Folder") + extension);
    folder.createDirectory();

    for (const auto& file : { pipe, folder, juce::File ("/dev/zero"), juce::File ("/dev/null") })
    {
        EXPECT_LT (secondsFor ([&] {
                       EXPECT_EQ (p.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::notAPreset) << file.getFullPathName();
                       EXPECT_FALSE (p.getPresetStore().differs (file));
                       EXPECT_EQ (oro::SafeXml::parseFile (file), nullptr);
                       EXPECT_FALSE (Probe::getPresetLibrary (p).readFile (file).has_value());
                   }),
                   1.0);
    }
    Probe::setCurrentPresetPath (p, juce::String ("Pipe") + extension);
    EXPECT_FALSE (p.getPresetStore().save (pipe)) << "a pipe is not replaced";
    struct stat info {};
    ASSERT_EQ (lstat (pipe.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    pipe.deleteFile();
}

// The longest name the file system takes saves and loads back, and the
// temporary the save goes through is gone afterwards.
TEST (HostileInput, LongestLegalNamesSaveWithoutLeavingTemporaries)
{
    Processor p;
    p.setParameter (bandGainIndex(), 0.3f);
    const auto folder = presetFolder().getChildFile ("Long");
    folder.deleteRecursively();
    const juce::String ext (extension);
    const auto longest = folder.getChildFile (juce::String::repeatedString ("l", 255 - ext.length()) + ext);
    ASSERT_TRUE (p.getPresetStore().save (longest));
    ASSERT_TRUE (p.getPresetStore().save (longest)) << "and over itself";
    EXPECT_FALSE (p.getPresetStore().save (folder.getChildFile (juce::String::repeatedString ("l", 256 - ext.length()) + ext)));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false).size(), 1);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1) << "no hidden temporary either";

    Processor q;
    EXPECT_EQ (q.getPresetStore().load (longest.getFullPathName()), oro::PresetStatus::presetLoaded);
    EXPECT_EQ (q.getParameter (bandGainIndex()), 0.3f);
}

// What a save does to what is already there: a replaced preset keeps its
// permissions, one the user made read-only is refused and left as it was,
// and a write that fails takes back the folders it made (the file system's
// size limit for this process makes it fail after the folders).
TEST (HostileInput, SavesKeepPermissionsRefuseReadOnlyPresetsAndTakeBackTheirFolders)
{
    Processor p;
    const juce::String ext (extension);
    const auto folder = presetFolder().getChildFile ("Modes");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const auto modeOf = [] (const juce::File& f) {
        struct stat info {};
        return lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
    };
    const struct
    {
        int mode;
        bool saved;
    } cases[] = { { 0600, true }, { 0664, true }, { 0644, true }, { 0444, false }, { 0400, false } };
    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile ("Mode " + juce::String::toHexString (c.mode) + ext);
        ASSERT_TRUE (file.replaceWithText ("original"));
        ASSERT_EQ (chmod (file.getFullPathName().toRawUTF8(), (mode_t) c.mode), 0);
        EXPECT_EQ ((bool) p.getPresetStore().save (file), c.saved) << std::oct << c.mode;
        EXPECT_EQ (modeOf (file), c.mode) << std::oct << c.mode;
        EXPECT_EQ (file.loadFileAsString() == "original", ! c.saved) << std::oct << c.mode;
        chmod (file.getFullPathName().toRawUTF8(), 0644);
    }

    struct rlimit old {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &old), 0);
    auto small = old;
    small.rlim_cur = 16;
    const auto oldHandler = signal (SIGXFSZ, SIG_IGN);
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);
    const bool saved = (bool) p.getPresetStore().save (folder.getChildFile ("New/Deeper/Preset" + ext));
    setrlimit (RLIMIT_FSIZE, &old);
    signal (SIGXFSZ, oldHandler);
    EXPECT_FALSE (saved);
    EXPECT_FALSE (folder.getChildFile ("New").exists()) << "the folders made for the failed write are gone";
    EXPECT_TRUE (p.getPresetStore().save (folder.getChildFile ("New/Deeper/Preset" + ext))) << "and made again for one that works";
    folder.deleteRecursively();
}

// One bounded walk serves the preset menu and the installed factory presets:
// whatever a folder holds (thousands of names, a chain of folders deeper
// than any preset path, a link loop, a pipe), it reads at most its entries,
// keeps at most its files, goes no deeper than its depth, follows no link and
// says that it stopped short.
TEST (HostileInput, FolderWalksStayWithinTheirBoundsWhateverTheTreeHolds)
{
    const auto root = presetFolder().getParentDirectory().getChildFile ("Walked");
    root.deleteRecursively();
    ASSERT_TRUE (root.createDirectory());
    for (int i = 0; i < 3000; ++i)
        root.getChildFile ("P" + juce::String (i) + extension).create();
    auto deep = root;
    for (int depth = 0; depth < 12; ++depth)
    {
        deep = deep.getChildFile ("D" + juce::String (depth));
        ASSERT_TRUE (deep.createDirectory());
        deep.getChildFile (juce::String ("In") + extension).create();
    }
    ASSERT_EQ (symlink (root.getFullPathName().toRawUTF8(), root.getChildFile ("Loop").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (mkfifo (root.getChildFile ("Pipe" + juce::String (extension)).getFullPathName().toRawUTF8(), 0644), 0);

    const auto any = [] (const juce::File&, const struct stat&) { return true; };
    const struct
    {
        oro::BoundedFolderWalk::Limits limits;
        bool complete;
    } cases[] = {
        { { 4, 1000, 100 }, false },     // the installed copy's bounds: the files run out first
        { { 4, 2000, 1000000 }, false },  // the entries run out first
        { { 4, 1000000, 1000000 }, true },
    };
    for (const auto& c : cases)
    {
        oro::BoundedFolderWalk::Result walk;
        EXPECT_LT (secondsFor ([&] { walk = oro::BoundedFolderWalk::walk (root, c.limits, any, any); }), 1.0);
        const auto files = oro::BoundedFolderWalk::filesOf (walk.root);
        EXPECT_LE (walk.entriesRead, c.limits.maximumEntries);
        EXPECT_LE ((int) files.size(), c.limits.maximumFiles);
        EXPECT_EQ (walk.complete, c.complete) << c.limits.maximumEntries;
        for (const auto& file : files)
        {
            EXPECT_LE (file.getRelativePathFrom (root).removeCharacters ("\\").length()
                           - file.getRelativePathFrom (root).removeCharacters ("/\\").length(),
                       c.limits.maximumDepth)
                << file.getFullPathName();
            EXPECT_FALSE (file.getFullPathName().contains ("Loop")) << "no link followed";
            EXPECT_FALSE (file.getFileName().startsWith ("Pipe")) << "regular files only";
        }
    }
    root.deleteRecursively();
}
