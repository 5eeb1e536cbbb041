#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "host/song.h"
#include "platform/product.h"
#include "platform/text.h"
#include "support/audio_measures.h"
#include "support/test_display.h"
#include "support/test_sound_set.h"

namespace tessavilan {
namespace {

using testing::HasSubstr;

// What every Windows since XP has, in the capitals of names that Windows compares without regard to case.
// The C++ runtime must be inside the DLL.
const std::set<std::string> kSystemLibraries = {"ADVAPI32.DLL", "COMDLG32.DLL", "GDI32.DLL", "KERNEL32.DLL",
                                                "MSVCRT.DLL",   "SHELL32.DLL",  "USER32.DLL"};

// The user's files go to a folder whose name is beyond ASCII, and beyond Latin-1 too.
constexpr char kUserFolder[] = "Klänge – 音色";

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// A Linux path as Wine's drive Z: shows it.
std::string WindowsPath(const std::string& path) {
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

// Strings of a registry file: backslashes and quotes escaped.
std::string RegistryString(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '\\' || c == '"' ? std::string{'\\', c} : std::string{c};
    }
    return '"' + escaped + '"';
}

// Wine's registry takes an import in UTF-16, which carries any name whatever the locale of the process.
std::vector<uint8_t> AsRegistryImport(const std::string& text) {
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (size_t index = 0; index < text.size();) {
        const auto lead = static_cast<uint8_t>(text[index]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int i = 1; i < length; ++i) {
            code = (code << 6) | (static_cast<uint8_t>(text[index + i]) & 0x3F);
        }
        index += length;
        const auto unit = static_cast<char16_t>(code);  // nothing here lies beyond the first plane
        bytes.insert(bytes.end(), {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)});
    }
    return bytes;
}

// One note of each of two parts, bent, panned and sent to both effects, with overlapping releases. Nothing in
// it is random, so that two builds must agree.
const Song kPiece = {{{0.0, {0xB0, 91, 60}},
                      {0.0, {0xB0, 93, 40}},
                      {0.0, {0xB1, 91, 30}},
                      {0.05, {0x90, 60, 100}},
                      {0.2, {0x91, 48, 90}},
                      {0.3, {0x90, 64, 80}},
                      {0.5, {0xE0, 0, 80}},
                      {0.6, {0x90, 67, 110}},
                      {0.8, {0xB1, 10, 20}},
                      {0.9, {0x80, 60, 0}},
                      {1.1, {0x81, 48, 0}},
                      {1.2, {0x80, 64, 0}},
                      {1.3, {0x80, 67, 0}}},
                     1.3};

class WindowsTest : public testing::Test {
protected:
    WindowsTest() : m_userFolder(m_environment.PathOf(kUserFolder)) {
        CTestSoundSet().Install(m_environment);
        std::filesystem::create_directory(m_userFolder);
        std::filesystem::copy_file(m_environment.PathOf(CTestSoundSet::kArchiveFile),
                                   m_userFolder + "/" + CTestSoundSet::kArchiveFile);
        SetUpWine();
    }

    // Wine's server would otherwise linger, holding on to the display.
    ~WindowsTest() override { Run("wineserver -k"); }

    // The same sound set as this build's, named in Wine's own registry.
    void SetUpWine() {
        const char* prefix = std::getenv("WINEPREFIX");
        if (!prefix || !*prefix) {
            setenv("WINEPREFIX", m_environment.PathOf("wine").c_str(), 1);
        }
        setenv("WINEDEBUG", "-all", 1);
        ASSERT_EQ(Run(Quoted(m_wine) + " wineboot --init"), 0) << m_errors;

        std::string import = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" +
                             std::string(kProductKey) + "]\r\n";
        const auto add = [&](const char* name, const std::string& path) {
            import += Format("\"%s\"=%s\r\n", name, RegistryString(WindowsPath(path)).c_str());
        };
        add("BaseDataFile", m_userFolder + "/" + CTestSoundSet::kArchiveFile);
        add("UserPatch", m_userFolder + "/" + CTestSoundSet::kUserPatchFile);
        add("UserRhythm", m_userFolder + "/" + CTestSoundSet::kUserRhythmFile);
        add("UserChorus", m_userFolder + "/" + CTestSoundSet::kUserChorusFile);
        add("UserReverb", m_userFolder + "/" + CTestSoundSet::kUserReverbFile);
        add("UserOption", m_userFolder + "/" + CTestSoundSet::kUserOptionFile);
        add("InstallPath", m_userFolder);
        import += "\"VstAutomation\"=dword:00000001\r\n";
        m_environment.Write("values.reg", AsRegistryImport(import));
        ASSERT_EQ(Run(Quoted(m_wine) + " reg import values.reg"), 0) << m_errors;
    }

    // In the environment's folder; returns the exit code.
    int Run(const std::string& command) {
        const int status =
            std::system(("cd " + Quoted(m_environment.GetFolder()) + " && " + command + " 2>errors").c_str());
        m_errors = AsText(m_environment.Read("errors"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the shell's words on the open editor, which $editor names, and closes it after them.
    std::string WithEditor(const std::string& words) const {
        return "{ " + Host() +
               " edit 60 >edit.out & host=$!;"
               " for try in $(seq 150); do grep -q 'editor open' edit.out && break; sleep 0.2; done; sleep 2;"
               " editor=$(xdotool search --name '^Tessavilan$' | head -n 1); " +
               words + "; touch close-editor; wait $host; }";
    }

    std::string Host() const { return Quoted(m_wine) + " " + Quoted(WIN64_FOLDER "/tessavilan-host.exe"); }

    uintmax_t SizeOfUserFile(const char* name) const {
        std::error_code missing;
        const uintmax_t size = std::filesystem::file_size(m_userFolder + "/" + name, missing);
        return missing ? 0 : size;
    }

    const std::string m_wine = WINE;
    // Before Wine starts, which connects to the display once for all its windows.
    const CTestDisplay m_display;
    CTestEnvironment m_environment;
    std::string m_userFolder;
    std::string m_errors;
};

std::string Objdump(const std::string& options) {
    const std::string command = "x86_64-w64-mingw32-objdump " + options;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, count);
        }
        pclose(pipe);
    }
    return output;
}

// The names between a heading's line and the next empty one, each the last word of its line.
std::vector<std::string> NamesAfter(const std::string& dump, const std::string& heading, const char* marker) {
    std::vector<std::string> names;
    size_t line = dump.find(heading);
    while (line != std::string::npos && (line = dump.find('\n', line)) != std::string::npos) {
        const size_t end = dump.find('\n', ++line);
        const std::string text = dump.substr(line, end - line);
        if (Trim(text).empty()) {
            break;
        }
        if (const size_t at = text.find(marker); at != std::string::npos) {
            names.emplace_back(Trim(text.substr(at + std::strlen(marker))));
        }
    }
    return names;
}

TEST(WindowsLibraryTest, BothExportTheEntryUnderItsTwoNamesAndImportOnlyTheSystemsLibraries) {
    for (const char* folder : {WIN32_FOLDER, WIN64_FOLDER}) {
        const std::string dump = Objdump("-p " + Quoted(std::string(folder) + "/Tessavilan.dll"));
        ASSERT_THAT(dump, HasSubstr("file format pei-")) << folder;
        EXPECT_THAT(NamesAfter(dump, "[Ordinal/Name Pointer] Table", "] "),
                    testing::UnorderedElementsAre("VSTPluginMain", "main"))
            << folder;
        std::vector<std::string> imports;
        for (size_t at = dump.find("DLL Name: "); at != std::string::npos;
             at = dump.find("DLL Name: ", at + 1)) {
            std::string name(Trim(dump.substr(at + 10, dump.find('\n', at) - at - 10)));
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::toupper(c); });
            imports.push_back(name);
        }
        EXPECT_THAT(imports, testing::Each(testing::AnyOfArray(kSystemLibraries))) << folder;
        EXPECT_THAT(imports, testing::Contains("KERNEL32.DLL")) << folder;
    }
}

TEST(WindowsLibraryTest, The32BitEntryAlignsTheStackItself) {
    const std::string code =
        Objdump("-d --disassemble=_VSTPluginMain " + Quoted(WIN32_FOLDER "/Tessavilan.dll"));
    const size_t entry = code.find("<_VSTPluginMain>:");
    ASSERT_NE(entry, std::string::npos);
    EXPECT_THAT(code.substr(entry, 200), HasSubstr("and    $0xfffffff0,%esp"));
}

// The functions of a disassembly, each with its instructions (mnemonic and operands).
std::map<std::string, std::vector<std::string>> SplitIntoFunctions(const std::string& dump) {
    static const std::regex kHeading("^[0-9a-f]+ <(.+)>:$");
    std::map<std::string, std::vector<std::string>> functions;
    std::vector<std::string>* current = nullptr;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, kHeading)) {
            current = &functions[match[1]];
        } else if (const size_t tab = line.find('\t'); current && tab != std::string::npos) {
            current->emplace_back(Trim(line.substr(tab + 1)));
        }
    }
    return functions;
}

// An instruction that a processor with SSE but without SSE2 does not have.
bool NeedsSse2(const std::string& instruction) {
    static const std::set<std::string> kSse = {
        "movaps",    "movups",   "movss",    "movlps",    "movhps",   "movlhps",   "movhlps",  "addps",
        "addss",     "subps",    "subss",    "mulps",     "mulss",    "divps",     "divss",    "sqrtps",
        "sqrtss",    "rsqrtps",  "rsqrtss",  "rcpps",     "rcpss",    "maxps",     "maxss",    "minps",
        "minss",     "andps",    "andnps",   "orps",      "xorps",    "comiss",    "ucomiss",  "shufps",
        "unpcklps",  "unpckhps", "cvtsi2ss", "cvtsi2ssl", "cvtss2si", "cvttss2si", "cvtpi2ps", "cvtps2pi",
        "cvttps2pi", "movmskps", "movntps",  "ldmxcsr",   "stmxcsr"};
    static const std::set<std::string> kSse2WithoutXmm = {"lfence", "mfence", "clflush", "movnti"};
    const std::string mnemonic = instruction.substr(0, instruction.find(' '));
    if (kSse2WithoutXmm.contains(mnemonic)) {
        return true;
    }
    const bool comparesSingles =
        mnemonic.starts_with("cmp") && (mnemonic.ends_with("ps") || mnemonic.ends_with("ss"));
    return instruction.find("%xmm") != std::string::npos && !kSse.contains(mnemonic) && !comparesSingles;
}

// The loader runs the C runtime's start, its thread-local callbacks and every static initialiser; then the
// host calls the entry, which asks the processor before it goes on to make an instance, and otherwise tells
// the user through the error boxes, whose callbacks the system calls. None of that, nor anything that it
// calls directly, may need SSE2.
TEST(WindowsLibraryTest, The32BitDllNeedsNoSse2UntilItHasAskedTheProcessor) {
    const auto functions =
        SplitIntoFunctions(Objdump("-d --no-show-raw-insn " + Quoted(WIN32_FOLDER "/Tessavilan.dll")));
    ASSERT_TRUE(functions.contains("_VSTPluginMain"));
    static const std::regex kFirst("_DllMainCRTStartup@12|_VSTPluginMain|.*(GLOBAL__sub_I|tls_init|"
                                   "TLScallback|InstallErrorBoxes|CloseTimedBox|FindBox).*");
    static const std::regex kCall("^(?:call|jmp) +[0-9a-f]+ <([^+>]+)>$");
    const std::string afterTheCheck = "__ZN10tessavilan12CreateEffectEPFiPNS_7AEffectENS_10HostOpcodeEiiPvfE";

    std::vector<std::string> pending;
    for (const auto& [name, code] : functions) {
        if (std::regex_match(name, kFirst)) {
            pending.push_back(name);
        }
    }
    std::set<std::string> reached;
    std::vector<std::string> needingSse2;
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        const auto function = functions.find(name);
        if (name == afterTheCheck || function == functions.end() || !reached.insert(name).second) {
            continue;
        }
        for (const std::string& instruction : function->second) {
            std::smatch match;
            if (std::regex_match(instruction, match, kCall)) {
                pending.push_back(match[1]);
            }
            if (NeedsSse2(instruction)) {
                needingSse2.push_back(name + ": " + instruction);
            }
        }
    }
    EXPECT_TRUE(functions.contains(afterTheCheck));
    EXPECT_TRUE(reached.contains("__ZN10tessavilan21ReadProcessorFeaturesEj"));
    EXPECT_GT(
        std::ranges::count_if(
            reached, [](const std::string& name) { return name.find("GLOBAL__sub_I") != std::string::npos; }),
        10);
    EXPECT_THAT(needingSse2, testing::IsEmpty());
}

TEST_F(WindowsTest, UnderWineTheDllPlaysWhatTheLinuxBuildPlaysAndSavesTheUsersFilesAtClose) {
    std::string events;
    for (const SongEvent& event : kPiece.events) {
        events += Format("%.17g %u %u %u\n", event.seconds, event.message.status, event.message.data1,
                         event.message.data2);
    }
    m_environment.Write("piece.txt", AsBytes(events));
    // A draft that a process killed in the middle of a save left beside a user's file goes at the next save
    // of that file; a file of a name like it stays.
    const std::string draft = m_userFolder + "/" + CTestSoundSet::kUserPatchFile;
    const std::string abandoned = draft + ".4000000-0.new", unlike = draft + ".4000000-0.old";
    for (const std::string& path : {abandoned, unlike}) {
        std::ofstream(path) << "half a file";
    }
    ASSERT_EQ(Run(Host() + " render piece.txt out.raw 44100 512 >/dev/null"), 0) << m_errors;
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_TRUE(std::filesystem::exists(unlike));
    const std::vector<uint8_t> bytes = m_environment.Read("out.raw");
    const Signal windows(reinterpret_cast<const float*>(bytes.data()), bytes.size() / sizeof(float));

    std::vector<float> linux;
    CHostedPlugin plugin(PLUGIN_PATH);
    ASSERT_EQ(plugin.GetError(), "");
    plugin.Start(44100, 512);
    for (CSongPlayer player(plugin, kPiece); player.RenderNext();) {
        for (int frame = 0; frame < 512; ++frame) {
            linux.insert(linux.end(), {plugin.GetOutput(0)[frame], plugin.GetOutput(1)[frame]});
        }
    }

    ASSERT_EQ(windows.size(), linux.size());
    const double peak = MeasurePeak(linux);
    ASSERT_GT(peak, 0.01);
    double difference = 0;
    for (size_t index = 0; index < linux.size(); ++index) {
        difference = std::max(difference, static_cast<double>(std::abs(windows[index] - linux[index])));
    }
    EXPECT_LT(20 * std::log10(std::max(difference, 1e-12) / peak), -90.0);

    const std::pair<const char*, uintmax_t> files[] = {{CTestSoundSet::kUserPatchFile, 232'862},
                                                       {CTestSoundSet::kUserRhythmFile, 419'924},
                                                       {CTestSoundSet::kUserChorusFile, 944},
                                                       {CTestSoundSet::kUserReverbFile, 976},
                                                       {CTestSoundSet::kUserOptionFile, 7'685}};
    for (const auto& [name, size] : files) {
        EXPECT_EQ(SizeOfUserFile(name), size) << name;
    }
}

// Part 1's volume is the plug-in's parameter, and has a controller, so a host sees each change in two ways.
TEST_F(WindowsTest, UnderWineTheEditorTakesMouseAndKeysThroughTheHostsMessageLoopAlone) {
    const std::string dragVolume =
        "mousemove --window $editor 370 22 mousedown 1 sleep 0.3 mousemove --window $editor 350 22 sleep 0.3"
        " mousemove --window $editor 320 22 sleep 0.3 mouseup 1 sleep 0.5";
    const std::string enterVolume =
        "mousemove --window $editor 270 22 click --repeat 2 --delay 60 1 sleep 1 key 6 4 Return sleep 0.5";
    const std::string switchReverb = "mousemove --window $editor 602 138 click 1 sleep 1";
    const auto pictureOfReverbSwitch = [](const char* file) {
        return Format(" import -window $editor -crop 60x14+572+131 +repage %s;", file);
    };
    ASSERT_EQ(Run(WithEditor(pictureOfReverbSwitch("before.ppm") + " xdotool " + dragVolume + " " +
                             enterVolume + " " + switchReverb + ";" + pictureOfReverbSwitch("after.ppm") +
                             " import -window $editor " + Quoted(SCREENSHOT_PATH))),
              0)
        << m_errors;
    std::string output(AsText(m_environment.Read("edit.out")));
    std::erase(output, '\r');
    // The drag sends at least one value between the template's 100 and the 64 typed last.
    EXPECT_THAT(output, testing::ContainsRegex("sent 176 7 (6[5-9]|[7-9][0-9])\n"));
    EXPECT_TRUE(output.ends_with("sent 176 7 64\n")) << output;
    EXPECT_THAT(output, HasSubstr("parameter 0.5000\n"));
    EXPECT_FALSE(m_environment.Read("before.ppm").empty());
    EXPECT_NE(m_environment.Read("before.ppm"), m_environment.Read("after.ppm"));
}

// The system's own dialog runs its loop inside a click of ours, and our window comes back whole after it.
// Wine's dialog opens where the last one was left, so the name is given with its folder.
TEST_F(WindowsTest, UnderWineTheCommonFileDialogSavesAPerformanceWithItsExtension) {
    const std::string openFilePage = "mousemove --window $editor 674 66 click 1 sleep 1 mousemove --window "
                                     "$editor 311 192 click 1 sleep 1";
    const std::string savePerformance =
        "mousemove --window $editor 386 249 click 1;"
        " timeout 30 xdotool search --sync --name '^Save As$' >/dev/null; sleep 2;"
        " xdotool";
    ASSERT_EQ(
        Run(WithEditor("xdotool " + openFilePage + " " + savePerformance + " type --args 1 --delay 50 " +
                       Quoted(WindowsPath(m_environment.PathOf("perf"))) +
                       " sleep 1 key Return;"
                       " for try in $(seq 100); do [ -s perf.tpe ] && break; sleep 0.2; done")),
        0)
        << m_errors;
    EXPECT_EQ(m_environment.Read("perf.tpe").size(), 308'772u);
}

// A class left registered by the unloaded library would keep the next one from making its windows.
TEST_F(WindowsTest, UnderWineTheEditorOpensAgainOnceTheDllHasBeenUnloadedAndLoadedAgain) {
    ASSERT_EQ(Run(Host() + " edit 1 2 >edit.out"), 0) << m_errors;
    std::string output(AsText(m_environment.Read("edit.out")));
    std::erase(output, '\r');
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 4) << output;
    EXPECT_THAT(output, testing::StartsWith("editor open\nparameter 0.7812\neditor open\n")) << output;
}

// Nobody may be there to dismiss it, so the host goes on after a moment, and the box goes with the host.
TEST_F(WindowsTest, UnderWineAStartUpErrorShowsTheSystemsMessageBoxWithoutHoldingTheHost) {
    std::filesystem::remove(m_userFolder + "/" + CTestSoundSet::kArchiveFile);
    m_environment.Write("piece.txt", AsBytes("0 144 60 100\n"));
    ASSERT_EQ(Run("{ timeout 60 " + Host() +
                  " render piece.txt out.raw >/dev/null & host=$!;"
                  " timeout 30 xdotool search --sync --name '^Tessavilan$' getwindowname %@ >boxes;"
                  " wait $host; echo $? >status; }"),
              0);
    EXPECT_THAT(m_errors, HasSubstr("base.dat"));
    EXPECT_EQ(AsText(m_environment.Read("status")), "1\n");  // not 124: the host did not hang
    EXPECT_EQ(AsText(m_environment.Read("boxes")), "Tessavilan\n");
}

}  // namespace
}  // namespace tessavilan
