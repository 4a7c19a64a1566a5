/*
 * Checks that the library takes its local id, brand and registry paths from the file name of its
 * own DLL, and what follows from them for uninstalling, for matching devices and for the default
 * model name. `become` gives the DLL another name, loads it under that name and creates Localize
 * from the new handle, so that a test can go through many names in one process.
 */
#include "foundation/Thrown.h"
#include "foundation/registry/Localize.h"
#include "foundation/registry/Settings.h"
#include "foundation/system/Paths.h"
#include "support/FoundationFixture.h"

namespace tavdex::test {
namespace {

class LocalizeTest : public FoundationFixture
{
protected:
    /// Makes the library's code take itself for a copy of the DLL with that name.
    Localize& become(const char* fileName)
    {
        // The instance was created from the module's handle, so it goes before the module is
        // unloaded.
        Localize::destroyInstance();
        copy_.reset();
        const std::filesystem::path path = sandbox.directory() / fileName;
        // A name may come up in several rows; its link is made once and used again.
        if (!std::filesystem::exists(path))
            std::filesystem::create_hard_link(original_, path);
        // Maps the DLL without running its DllMain or loading its imports, so no second copy of
        // the library starts up.
        copy_.reset(LoadLibraryExW(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
        EXPECT_NE(copy_, nullptr);
        return Localize::createInstance(copy_.get());
    }

    // A hard link cannot cross volumes, so the DLL is first copied into the sandbox, where the
    // links are made.
    void SetUp() override { std::filesystem::copy_file(getModuleFileName(library.get()), original_); }

private:
    const std::filesystem::path original_ = sandbox.directory() / "original";
    UniqueModule copy_;
};

TEST_F(LocalizeTest, TheFileNameChoosesTheLocalIdAndTheBrand)
{
    // In these rows the local id is the name in lower case without its last eight characters:
    // VXAB1234.DLL gives vxab and vcore.dll gives v. With only seven characters, abc.dll gives an
    // empty id, and its path ends in two backslashes. In zzvxcore.dll the vx does not stand at the
    // beginning, so the brand is the same as for vcore.dll.
    const std::pair<const char*, const char*> cases[] = {
        {"VXAB1234.DLL", R"(Software\Veltrax\Nyx\Local\vxab\)"},
        {"qo.1core.dll", R"(Software\Quorvane\Nyx\Local\qo.1\)"},
        {"zzvxcore.dll", R"(Software\Veltrax Tools\Nyx\Local\zzvx\)"},
        {"vcore.dll", R"(Software\Veltrax Tools\Nyx\Local\v\)"},
        {"abc.dll", R"(Software\Veltrax Tools\Nyx\Local\\)"},
    };
    for (const auto& [fileName, localKey] : cases)
        EXPECT_EQ(become(fileName).getRegistryPath(Scope::Local), localKey);
    EXPECT_EQ(Localize::getInstance().getRegistryPath(Scope::Temporary), R"(Software\VeltraxTemp\temp)");
}

TEST_F(LocalizeTest, ACopyWithoutALocalIdUninstallsNobodyElse)
{
    // With an empty id the local path names no copy of its own, and a deletion by that path could
    // reach the keys of others.
    become("abc.dll");
    EXPECT_FALSE(Settings().uninstall());
    EXPECT_TRUE(registry::keyExists(kLocalKey));
}

TEST_F(LocalizeTest, TellsTheBrandsDevicesFromOthers)
{
    // The first two letters of the file name choose the rule. With vl the same maker in capitals
    // is refused; with gn a stranger is accepted, but one certain maker only with a generic model
    // or the printer class; with qo the word after the shared beginning decides; zz refuses the
    // maker in its row.
    const struct
    {
        const char* fileName;
        const char* deviceId;
        bool matches;
    } cases[] = {
        {"vx00core.dll", "MFG:vtx IMAGING;", true},
        {"vx00core.dll", "MFG:Brixelo;", false},
        {"vl00core.dll", "MFG:Brixelo;", true},
        {"vl00core.dll", "MFG:BRIXELO;", false},
        {"gn00core.dll", "MFG:Anyone;", true},
        {"gn00core.dll", "MFG:Quorvane;", false},
        {"gn00core.dll", "MFG:Quorvane;MDL:Generic;", true},
        {"gn00core.dll", "MFG:Quorvane;CLS:Printer;", true},
        {"qo00core.dll", "MFG:QV Office;", true},
        {"qo00core.dll", "MFG:QV Photo;", false},
        {"yo00core.dll", "MFG:Anyone;", true},
        {"zz00core.dll", "MFG:Veltrax;", false},
    };
    for (const auto& [fileName, deviceId, matches] : cases)
        EXPECT_EQ(become(fileName).matchesManufacturer(deviceId), matches) << fileName << ' ' << deviceId;
}

TEST_F(LocalizeTest, TheDefaultModelNameMustBeThereAndFit)
{
    const auto read = [] { return Localize::getInstance().getDefaultPrinterModelId(); };
    EXPECT_EQ(thrownBy(read).second, ERROR_FILE_NOT_FOUND);

    // As a text, 256 characters take 257 bytes with the closing zero, which is one too many.
    registry::setText(kLocalKey + "Runtime", "DefaultModelName", std::string(256, 'x'));
    EXPECT_EQ(thrownBy(read).second, ERROR_MORE_DATA);

    // The same characters as binary data carry no zero, so they just fit and have to come back
    // whole without one.
    registry::setValue(kLocalKey + "Runtime", "DefaultModelName", REG_BINARY, asBytes(std::string(256, 'x')));
    EXPECT_EQ(read(), std::string(256, 'x'));

    registry::setText(kLocalKey + "Runtime", "DefaultModelName", "Veltrax 500");
    EXPECT_EQ(read(), "Veltrax 500");
}

} // namespace
} // namespace tavdex::test
