// korvel-batch: computes a raw data file to a report without a window.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/driver.h"
#include "influence/influence_line.h"
#include "influence/influence_report.h"
#include "influence/influence_text.h"
#include "influence/train_extremes.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "io/report_file.h"
#include "io/report_spool.h"
#include "model/errors.h"
#include "model/frame.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "results/frame_results.h"
#include "results/results_json.h"
#ifdef KORVEL_HAVE_PICTURE
#include "apps/picture_module.h"
#endif

namespace {

// Exit statuses (sysexits.h where one fits).
constexpr int kExitOk = 0;
// Status 1 comes from MAIN's error trap once the analysis has run; status 2 comes from giandata
// rejecting the raw data before MAIN is reached.
constexpr int kExitComputation = 1;
constexpr int kExitFormat = 2;
// Every failed command-line check returns this through usage(), and so does an influence quantity
// or path that does not fit the model.
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;
// Only checkPicture returns this, when the picture module cannot be loaded.
constexpr int kExitUnavailable = 69;
// Returned when writing --raw-out, committing the -o file, or writing the JSON, picture or sheet
// throws a KorvelError.
constexpr int kExitCantCreate = 73;
// Returned only when the report held back for stdout, or the influence table that follows it,
// cannot be written to stdout.
constexpr int kExitIo = 74;

// An output named by a pipe waits for its reader, as a shell's redirection does.
constexpr korvel::OutputWait kWaitForReaders = korvel::OutputWait::Allowed;

constexpr const char* kHelp =
    "用法: korvel-batch [-o 计算书.out] [--raw-out 原始数据.dat] [--json 结果.json]\n"
    "                   [--picture 图.svg|.png|.pdf [--view 视图]] [--sheet 计算书.pdf]\n"
    "                   [--influence 量 --path 单元,... [--direction y|x]\n"
    "                    [--train 荷载组] [--lane 均布荷载]] 输入.dat\n"
    "\n"
    "读入一个原始数据文件（GBK 或 UTF-8 编码），按平面刚架矩阵位移法计算，\n"
    "与图形界面的“开始计算”完全相同，输出计算书：输入数据、结点位移和单元杆端力。\n"
    "\n"
    "选项:\n"
    "  -o 文件        计算书写入该文件（GBK 编码，CR LF 行尾，与界面保存的相同），\n"
    "                 不再输出到标准输出\n"
    "  --raw-out 文件 把整理后的原始数据文本写入该文件（GBK 编码，CR LF 行尾）\n"
    "  --json 文件    把计算结果以 JSON 写入该文件（UTF-8）：结点位移、各单元沿杆长\n"
    "                 21 个截面的 N、V、M 和轴线位移、极值、支座反力和平衡校核；\n"
    "                 荷载情况数为 0 时只有模型；计算出错时不写\n"
    "  --picture 文件 把结构图画入该文件，按扩展名为 SVG、PNG 或 PDF；不需要显示器；\n"
    "                 计算出错时不写\n"
    "  --view 视图    --picture 画的视图：model（结构）、deformed（变形）、M（弯矩图，\n"
    "                 默认）、V（剪力图）、N（轴力图）、reactions（支座反力）\n"
    "  --sheet 文件   把图文计算书写入该 PDF 文件（A4，字体嵌入）：题名、编号、计算\n"
    "                 时间和程序版本，结构简图、概要和符号约定，变形图、弯矩图、剪力图、\n"
    "                 轴力图和支座反力，以及计算书全文；不需要显示器；计算出错时不写\n"
    "  --influence 量 画影响线的量：R:结点号:方向（支座反力，方向 X、Y 或 R，即支座\n"
    "                 对结构的作用力，沿整体坐标正向为正，R 逆时针为正），或 M、V、N:\n"
    "                 单元号:到始端的距离（该截面的弯矩、剪力、轴力，符号与内力图相同）；\n"
    "                 不给 --json 时，影响线表（s、单元、x、X、Y、影响线值）和极值写在\n"
    "                 计算书之后的标准输出上；给 --json 时写入 JSON 的 \"influence\"\n"
    "  --path 单元,...  单位荷载移动的路径：依次相连的单元号，如 1,2,3；s 从第一个单元\n"
    "                 不与第二个单元相连的一端量起\n"
    "  --direction y|x  单位荷载的方向：y 竖直向下（默认），x 水平向右\n"
    "  --train 荷载组 一组移动的集中荷载：大小@到首个荷载的距离，逗号隔开，如\n"
    "                 100@0,100@1.5,50@4（与单位荷载同向为正）；求量的最大、最小值\n"
    "                 及首个荷载的位置\n"
    "  --lane 均布荷载  可任意布置的均布活荷载集度，求量的最大、最小值\n"
    "  -h, --help     显示本说明\n"
    "  --version      显示版本号\n"
    "\n"
    "不给 -o 时，计算书以 UTF-8 编码、LF 行尾写到标准输出。\n"
    "文件先写入临时文件再改名，写入失败不会破坏原有文件。\n"
    "\n"
    "退出状态:\n"
    "   0  计算完成\n"
    "   1  计算出错（标准错误输出“数据有误，请你检查！”及原因）\n"
    "   2  原始数据格式有误（标准错误输出“数据格式有误，请你检查！”及原因）\n"
    "  64  命令行用法错误\n"
    "  66  输入文件无法打开\n"
    "  69  图形模块无法载入（--picture、--sheet）\n"
    "  73  输出文件无法写入\n"
    "  74  标准输出写入失败\n";

// A field stays empty until its option is given. takeValue refuses an empty value and a second use
// of an option, so a non-empty field means the option was given exactly once.
struct Options {
    std::string input;
    std::string reportOut;
    std::string rawOut;
    std::string jsonOut;
    std::string pictureOut;
    std::string view;
    std::string sheetOut;
    std::string influence;
    std::string path;
    std::string direction;
    std::string train;
    std::string lane;
};

// Prints the reason and a short synopsis on stderr, then returns the usage status, so a check can
// simply `return usage(...)`.
int usage(const std::string& why) {
    std::fprintf(stderr,
                 "korvel-batch: %s\n用法: korvel-batch [-o 计算书.out] [--raw-out 原始数据.dat] "
                 "[--json 结果.json] [--picture 图.svg [--view 视图]] [--sheet 计算书.pdf]\n"
                 "       [--influence 量 --path 单元,... [--direction y|x] [--train 荷载组] "
                 "[--lane 均布荷载]]"
                 " 输入.dat\n"
                 "详见 korvel-batch --help\n",
                 why.c_str());
    return kExitUsage;
}

// The options that take a file name (or a word) after them.
struct ValueOption {
    std::string_view name;
    // A pointer to the Options field that receives the value; parse writes through it as
    // opt.*target.
    std::string Options::*target;
};
// parse matches each argument against this table. An argument that starts with '-' and is not
// listed here is an unknown option.
constexpr ValueOption kValueOptions[] = {
    {"-o", &Options::reportOut},          {"--raw-out", &Options::rawOut},
    {"--json", &Options::jsonOut},        {"--picture", &Options::pictureOut},
    {"--view", &Options::view},           {"--sheet", &Options::sheetOut},
    {"--influence", &Options::influence}, {"--path", &Options::path},
    {"--direction", &Options::direction}, {"--train", &Options::train},
    {"--lane", &Options::lane},
};

// Takes the value of option `a` at argv[i + 1]; returns -1 to go on, else the exit status.
int takeValue(int argc, char** argv, int& i, std::string& target) {
    const std::string a = argv[i];
    // Only chooses the wording of the messages below; every option is handled the same way.
    const bool file =
        a == "-o" || a == "--raw-out" || a == "--json" || a == "--picture" || a == "--sheet";
    // The option is the last argument, so there is no value to take.
    if (i + 1 >= argc) {
        return usage(a + (a == "--view" ? " 后缺少视图名"
                          : file        ? " 后缺少文件名"
                                        : " 后缺少参数"));
    }
    // A repeated option such as `-o a -o b` is refused, because the first value has already filled
    // the field.
    if (!target.empty()) return usage(a + " 给了两次");
    // Moves i past the value so parse's loop continues after it. The value is taken as it stands,
    // even when it starts with '-'.
    target = argv[++i];
    // An empty argument such as `-o ''` is refused, since an empty field means the option was
    // never given.
    if (target.empty()) return usage(a + (file ? " 的文件名为空" : " 的参数为空"));
    return -1;
}

#ifdef KORVEL_HAVE_PICTURE
// The picture module, loaded when the options are checked; null until then.
const korvel::BatchPictureModule* pictureModule = nullptr;
#endif

// The picture options, checked before anything is computed; returns -1 to
// go on, else the exit status.
int checkPicture(Options& opt) {
    // --view belongs to --picture alone; --sheet does not use it.
    if (opt.pictureOut.empty() && !opt.view.empty())
        return usage("--view 只能与 --picture 一起使用");
    // Without a picture or a sheet the module is never loaded, so a plain run needs no Qt library.
    if (opt.pictureOut.empty() && opt.sheetOut.empty()) return -1;
#ifdef KORVEL_HAVE_PICTURE
    std::string why;
    // Stored in pictureModule, which writeResults later calls through without checking it again.
    pictureModule = korvel::loadBatchPicture(why);
    if (pictureModule == nullptr) {
        std::fprintf(stderr, "korvel-batch: 无法载入图形模块：%s\n", why.c_str());
        return kExitUnavailable;
    }
    // Only --sheet was asked for, so the format and view checks do not apply.
    if (opt.pictureOut.empty()) return -1;
    if (!pictureModule->formatKnown(opt.pictureOut))
        return usage("图形文件的扩展名应为 .svg、.png 或 .pdf：" + opt.pictureOut);
    // The default view is filled in before the check, so the name passed later to write is never
    // empty.
    if (opt.view.empty()) opt.view = "M";
    if (!pictureModule->viewKnown(opt.view))
        return usage("未知视图 " + opt.view + "（应为 model、deformed、M、V、N 或 reactions）");
    return -1;
#else
    // A build without Qt refuses both outputs as usage errors; the sheet's message wins when both
    // are asked for.
    if (!opt.sheetOut.empty()) return usage("此版本构建时没有 Qt，不能输出图文计算书（--sheet）");
    return usage("此版本构建时没有 Qt，不能输出图形（--picture）");
#endif
}

// The influence line asked for, read from its options.
struct InfluenceRequest {
    korvel::InfluenceQuantity quantity;
    std::vector<long> path;
    korvel::UnitLoad load = korvel::UnitLoad::DownY;
    // Left empty when --train is not given, just as lane is when --lane is absent;
    // computeInfluence tests both.
    std::optional<std::vector<korvel::TrainLoad>> train;
    std::optional<double> lane;
};
// Set by checkInfluence only when every influence option passed. main and computeInfluence test it
// to decide whether an influence line is wanted.
std::optional<InfluenceRequest> influence;

// The influence options, read before anything is computed; returns -1 to
// go on, else the exit status.
int checkInfluence(const Options& opt) {
    if (opt.influence.empty()) {
        // Without --influence, any of its companion options is a usage error; they are checked in
        // the order path, direction, train, lane.
        for (const auto& [given, name] :
             {std::pair{&opt.path, "--path"}, std::pair{&opt.direction, "--direction"},
              std::pair{&opt.train, "--train"}, std::pair{&opt.lane, "--lane"}}) {
            if (!given->empty()) return usage(std::string(name) + " 只能与 --influence 一起使用");
        }
        return -1;
    }
    if (opt.path.empty()) return usage("--influence 缺少路径 --path（单元号，如 1,2,3）");
    InfluenceRequest r;
    // The parsers report bad text by throwing InfluenceInputError, which becomes a usage error
    // here.
    try {
        r.quantity = korvel::parseQuantity(opt.influence);
        r.path = korvel::parsePath(opt.path);
        if (!opt.train.empty()) r.train = korvel::parseTrain(opt.train);
    } catch (const korvel::InfluenceInputError& e) {
        return usage(e.what());
    }
    // An empty direction keeps the default of a downward load along y.
    if (!opt.direction.empty() && opt.direction != "y" && opt.direction != "x")
        return usage("--direction 应为 y（竖直向下）或 x（水平向右）：" + opt.direction);
    if (opt.direction == "x") r.load = korvel::UnitLoad::AlongX;
    if (!opt.lane.empty()) {
        char* end = nullptr;
        // The whole text has to be a finite number. For example "1.5" passes, "1.5kN" stops strtod
        // before the end, and "inf" parses completely but fails isfinite.
        const double q = std::strtod(opt.lane.c_str(), &end);
        if (end != opt.lane.c_str() + opt.lane.size() || !std::isfinite(q))
            return usage("--lane 的均布荷载集度应是一个数：" + opt.lane);
        r.lane = q;
    }
    // Stored only after every check has passed, so a refused request leaves `influence` empty.
    influence = std::move(r);
    return -1;
}

// Parses the command line; returns -1 to go on, else the exit status.
int parse(int argc, char** argv, Options& opt) {
    // After "--" every argument, even "-h" or "-x", is taken as the input file name.
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Help and version are answered as soon as they are met, so an error in an earlier
        // argument is reported instead.
        if (!endOfOptions && (a == "-h" || a == "--help")) {
            std::fputs(kHelp, stdout);
            return kExitOk;
        }
        if (!endOfOptions && a == "--version") {
            std::fputs("korvel-batch " KORVEL_VERSION "\n", stdout);
            return kExitOk;
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& v : kValueOptions) {
            // No break is needed: the names are distinct, so at most one entry matches.
            if (!endOfOptions && a == v.name) option = &v;
        }
        if (option) {
            if (const int status = takeValue(argc, argv, i, opt.*(option->target)); status >= 0)
                return status;
            continue;
        }
        if (!endOfOptions && a == "--") {
            endOfOptions = true;
            continue;
        }
        // A lone "-" is not an option here, because the size check lets it through as an input
        // name.
        if (!endOfOptions && a.size() > 1 && a[0] == '-')
            return usage("未知选项 " + std::string(a));
        // Only one input file may be given.
        if (!opt.input.empty()) return usage("只能给一个输入文件");
        opt.input = std::string(a);
    }
    if (opt.input.empty()) return usage("缺少输入文件");
    // The influence options are checked first, so a command that fails on them never loads the
    // picture module.
    if (const int status = checkInfluence(opt); status >= 0) return status;
    return checkPicture(opt);
}

// Keeps what the batch run needs from the hooks: the raw data text and the error reason. Every
// other step keeps the base class's empty default.
class BatchHooks : public korvel::MainHooks {
  public:
    // Kept until the computation has succeeded, then written to --raw-out.
    void showRawData(const std::string& text) override { rawText = text; }
    void reportError(const std::string& why, const korvel::ErrorPlace&) override { reason = why; }
    std::string rawText;
    std::string reason;
};

// Writes each line to the destination and to a second sink.
class TeeSink : public korvel::ReportSink {
  public:
    TeeSink(korvel::ReportSink& first, korvel::ReportSink& second)
        : first_(first), second_(second) {}
    // Each line reaches the report's destination first and the sheet's copy second.
    void display(std::string_view line) override {
        first_.display(line);
        second_.display(line);
    }
    // MAIN discards the sink on an error, so neither the output nor the sheet's copy keeps a
    // partial report.
    void discard() override {
        first_.discard();
        second_.discard();
    }
    // Counted on the destination alone, since the second sink only holds a copy of the same lines.
    std::size_t lineCount() const override { return first_.lineCount(); }

  private:
    korvel::ReportSink& first_;
    korvel::ReportSink& second_;
};

// Copies the report held back for stdout; returns the exit status.
int printReport(korvel::ReportSpool& spool) {
    try {
        // A false result leaves the cause in errno; a thrown KorvelError carries its own reason.
        if (spool.writeTo(STDOUT_FILENO)) return kExitOk;
        std::fprintf(stderr, "korvel-batch: 写出计算书失败：%s\n", std::strerror(errno));
    } catch (const korvel::KorvelError& e) {
        std::fprintf(stderr, "korvel-batch: 写出计算书失败：%s\n", e.what());
    }
    return kExitIo;
}

// The influence line of a computed frame, with the train's and the lane's
// extremes over it.
std::optional<korvel::InfluenceLine> influenceLine;
std::optional<korvel::TrainExtremes> trainWorst;
// Each of these stays empty unless its loading was asked for.
std::optional<korvel::LaneExtremes> laneWorst;

// Points into the globals above, with null for a loading that was not asked for; the pointers stay
// valid while those globals hold values.
korvel::InfluenceLoading loading() {
    return {trainWorst ? &*trainWorst : nullptr, laneWorst ? &*laneWorst : nullptr};
}

// Called only after MAIN has succeeded, so the line is built on the solved frame.
void computeInfluence(const korvel::Frame& frame) {
    if (!influence) return;
    influenceLine.emplace(frame, influence->quantity, influence->path, influence->load);
    if (influence->train) trainWorst = korvel::trainExtremes(*influenceLine, *influence->train);
    if (influence->lane) laneWorst = korvel::laneExtremes(*influenceLine, *influence->lane);
}

// The JSON, picture and sheet outputs of a computed frame; throws
// FileError when one cannot be written.
void writeResults(const char* program, const Options& opt, const korvel::Frame& frame,
                  korvel::Report& report) {
#ifdef KORVEL_HAVE_PICTURE
    if (!opt.sheetOut.empty()) {
        // The sheet is written before the JSON and the picture. It takes the report's text, so
        // sheetReport is empty afterwards.
        const std::string failed = pictureModule->writeSheet(program, opt.sheetOut, frame, report);
        if (!failed.empty()) throw korvel::FileError(failed);
    }
#else
    (void)report;
#endif
    // The results are computed only when the JSON or the picture needs them.
    if (opt.jsonOut.empty() && opt.pictureOut.empty()) return;
    korvel::FrameResults results = korvel::computeResults(frame);
    if (!opt.jsonOut.empty()) {
        std::string json = korvel::resultsJson(results);
        if (influenceLine) {
            // One more member of the results' object.
            json.insert(json.rfind('}'),
                        ",\"influence\":" + korvel::influenceJson(*influenceLine, loading()));
        }
        // Written through a temporary file that is then renamed, so a failed write leaves any
        // existing file untouched.
        korvel::writeFileAtomic(opt.jsonOut, json, kWaitForReaders);
    }
#ifdef KORVEL_HAVE_PICTURE
    if (!opt.pictureOut.empty()) {
        const std::string failed =
            pictureModule->write(program, opt.pictureOut, opt.view, std::move(results));
        if (!failed.empty()) throw korvel::FileError(failed);
    }
#else
    (void)program;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    // parse returns -1 to carry on, or the status to exit with after help, version or an error.
    if (const int status = parse(argc, argv, opt); status >= 0) return status;

    std::string bytes;
    try {
        // An input that cannot be read is a no-input exit, reported before any parsing.
        bytes = korvel::readWholeFile(opt.input);
    } catch (const korvel::KorvelError& e) {
        std::fprintf(stderr, "korvel-batch: %s\n", e.what());
        return kExitNoInput;
    }

    korvel::Frame frame;
    // The frame is reset before giandata fills it from the decoded text.
    korvel::resetAll(frame);
    try {
        korvel::giandata(frame, korvel::decodeText(bytes));
    } catch (const korvel::KorvelError& e) {
        std::fprintf(stderr, "数据格式有误，请你检查！\n原因：%s\n", e.what());
        return kExitFormat;
    }
    // Swapping with an empty string frees the file's buffer, which clear() alone would keep
    // allocated.
    std::string().swap(bytes);
    if (influence) {
        // A quantity or path that does not fit the model is a usage error,
        // found before anything is written.
        try {
            // A quantity or path that does not fit this model is refused here, before any output
            // has been written.
            korvel::travel(korvel::readModel(frame), influence->quantity, influence->path);
        } catch (const korvel::InfluenceInputError& e) {
            return usage(e.what());
        }
    }

    // The report goes to its destination while it is written: into the
    // file of -o, else to stdout, straight into it when stdout is a file
    // that can be cut back on failure, else held back until the end.
    std::optional<korvel::ReportFile> file;
    std::optional<korvel::ReportSpool> spool;
    // Without -o the spool handles stdout; with -o a ReportFile is made in the conditional below
    // instead.
    if (opt.reportOut.empty()) spool.emplace().streamInto(STDOUT_FILENO);
    korvel::ReportSink& out = spool ? static_cast<korvel::ReportSink&>(*spool)
                                    : file.emplace(opt.reportOut, kWaitForReaders);
    // The sheet sets the whole report on its pages: it keeps a copy.
    korvel::Report sheetReport;
    std::optional<TeeSink> tee;
    // The tee is used only for --sheet, so the sheet's copy is not kept otherwise.
    korvel::ReportSink& sink = opt.sheetOut.empty() ? out : tee.emplace(out, sheetReport);
    BatchHooks hooks;
    // The raw text and every other output are written only after this succeeds.
    if (!korvel::MAIN(frame, sink, hooks)) {
        std::fprintf(stderr, "数据有误，请你检查！\n原因：%s\n", hooks.reason.c_str());
        return kExitComputation;
    }

    try {
        if (!opt.rawOut.empty())
            korvel::writeFileAtomic(opt.rawOut, korvel::encodeGbk(hooks.rawText), kWaitForReaders);
        // The -o report is committed only after --raw-out has been written; if that write throws,
        // the commit does not happen.
        if (file) file->commit();
        computeInfluence(frame);
        // The JSON, picture and sheet are written only after the report file has been committed.
        writeResults(argv[0], opt, frame, sheetReport);
    } catch (const korvel::KorvelError& e) {
        std::fprintf(stderr, "korvel-batch: %s\n", e.what());
        return kExitCantCreate;
    }
    // Reached only after every file output succeeded. Without -o the held-back report is copied to
    // stdout here; with -o there is nothing more to write.
    const int status = spool ? printReport(*spool) : kExitOk;
    // The table goes to stdout only when the report got there, an influence line exists and no
    // --json took it instead.
    if (status != kExitOk || !influenceLine || !opt.jsonOut.empty()) return status;
    // Without --json the line's table follows the report on stdout (the
    // report of -o stays as it is).
    const std::string table = korvel::influenceTable(*influenceLine, loading());
    // The flush is checked too, because a write to a closed pipe or a full disk may fail only
    // then.
    if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "korvel-batch: 写出影响线表失败：%s\n", std::strerror(errno));
        return kExitIo;
    }
    return kExitOk;
}
