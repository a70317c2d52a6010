#include "manual/command_lines.h"

namespace manual {

namespace {

// ---- Shared by the programs --------------------------------------------------------------------

constexpr Option kHelp{"--help", "", "показати цю довідку й вийти",
                       "Print the usage, the options and the exit statuses, and exit.", "--help"};
constexpr Option kVersion{"--version", "", "показати версію й вийти", "Print the version and exit.", "--version"};

constexpr Entry kRegistryVariable{"VALVORIX_REGISTRY",
                                  "The user's registry file, in which a tube handbook is recorded, instead of the "
                                  "default one."};
constexpr Entry kConfigHome{"XDG_CONFIG_HOME", "The default registry file is \\fI$XDG_CONFIG_HOME/valvorix/registry.reg"
                                               "\\fR, or \\fI~/.config/valvorix/registry.reg\\fR when the variable is "
                                               "not set."};
constexpr Entry kLocale{"LC_ALL, LC_NUMERIC, LANG",
                        "The locale, whose decimal separator the fields are read and the figures written with."};

// ---- valvorix -----------------------------------------------------------------------------------

constexpr Usage kValvorixUsages[] = {
    {"", ""},
    {"--help | --version", "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR"},
};

constexpr Option kValvorixOptions[] = {kHelp, kVersion};

constexpr OptionGroup kValvorixGroups[] = {
    {"Параметри:", "",
     "Besides these, the options of every Qt application apply (such as \\fB\\-platform\\fR \\fIname\\fR and "
     "\\fB\\-style\\fR \\fIname\\fR); any other argument is a usage error.",
     kValvorixOptions},
};

constexpr ExitStatus kValvorixExits[] = {
    {"0", "", "програма завершилась («Вийти з програми» чи закриттям першого вікна), або виконано --help\nчи --version",
     "The program ended by \"Вийти з програми\" or by closing its first window; or \\fB\\-\\-help\\fR or "
     "\\fB\\-\\-version\\fR was done."},
    {"64", "", "неправильний виклик: аргумент, якого програма не знає",
     "A usage error: an argument the program does not know (standard error says which)."},
    {"74", "", "текст --help чи --version не вдалося вивести",
     "The text of \\fB\\-\\-help\\fR or "
     "\\fB\\-\\-version\\fR could not be written."},
};

constexpr Entry kValvorixEnvironment[] = {
    kRegistryVariable,
    kConfigHome,
    {"XDG_DATA_HOME", "The folder of the builder's own cores: \\fI$XDG_DATA_HOME/valvorix/\\fR, or "
                      "\\fI~/.local/share/valvorix/\\fR when the variable is not set or is not an absolute "
                      "path."},
    kLocale,
    {"DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM",
     "The display the windows are shown on, as for every Qt program; without one, start the program under a virtual "
     "display (\\fBxvfb\\-run \\-a valvorix\\fR)."},
    {"LD_LIBRARY_PATH",
     "Where the handbook library is also looked for when its registry key names no folder (after the program's own "
     "library folder); an empty or relative entry is left out, and the current folder is never searched."},
    {"ZUVAZOZI_PICK",
     "For scripts and tests: the handbook picks the tube of this name at once instead of showing its list."},
    {"VALVORIX_STARTUP_TRACE", "For measuring the start-up: a file to which every step of it is appended with its "
                               "time. It is opened without following a link at its name and created readable by the "
                               "user alone (mode 0600)."},
};

constexpr Entry kValvorixFiles[] = {
    {"~/.config/valvorix/registry.reg",
     "The user's registry file (see \\fBENVIRONMENT\\fR): the tube handbook's folder, recorded by "
     "\\fBvalvorix\\-register\\-handbook\\fR(1) or \\fBhandbook/install\\-handbook\\fR, and the program's own key. A "
     "key it has comes first; the program only reads the file."},
    {"/usr/share/valvorix/registry.reg",
     "The registry file of the machine, installed with the \\fBvalvorix\\-handbook\\fR package: it records the "
     "packaged handbook for every user, and goes when the package is removed. A key the user's own file lacks is "
     "read from it."},
    {"/usr/lib/valvorix/handbook/Zuvazozi_for_Valvorix.dll",
     "The tube handbook library that \"Довідник\" on the first window loads at every press (package "
     "\\fBvalvorix\\-handbook\\fR). Without it the program works as ever; only \"Довідник\" stays disabled and the "
     "hub shows \"Як під'єднати довідник\"."},
    {"~/.local/share/valvorix/my-cores.csv",
     "The builder's own cores, as the window of own cores keeps them (see \\fBXDG_DATA_HOME\\fR); read by the core "
     "advisor beside the built-in catalogue, and by \\fBvalvorix\\-calc \\-\\-my\\-cores\\fR."},
    {"*.json",
     "The design files that \"Зберегти проект\\&...\" writes where the user chooses, and \"Відкрити проект\\&...\" "
     "and \\fBvalvorix\\-calc \\-\\-design\\fR read (docs/design\\-file.md); the reports and PDF sheets, too, "
     "go only where the user saves them."},
    {"~/.local/share/valvorix/my-cores.csv.bak",
     "A copy of the own cores' file, kept before the program writes anew a file that has lines it could not read."},
};

// ---- valvorix-calc ------------------------------------------------------------------------------

constexpr Usage kCalcUsages[] = {
    {"[--separator=,|.] [--core=sh|gp] [--json] [--analysis [ПАРАМЕТР НАМОТКИ]...]\n"
     "    [--sheet=FILE.pdf] [--plot=FILE.svg] [--spice=FILE.cir] NAME=TEXT ...",
     "[\\fB\\-\\-separator=\\fR,|.] [\\fB\\-\\-core=\\fRsh|gp] [\\fB\\-\\-json\\fR] [\\fB\\-\\-analysis\\fR "
     "[\\fIWINDING OPTION\\fR ...]] [\\fB\\-\\-sheet=\\fIFILE.pdf\\fR] [\\fB\\-\\-plot=\\fIFILE.svg\\fR] "
     "[\\fB\\-\\-spice=\\fIFILE.cir\\fR] \\fINAME\\fR=\\fITEXT\\fR ..."},
    {"[--separator=,|.] [--core=sh|gp] --batch FILE.csv|-",
     "[\\fB\\-\\-separator=\\fR,|.] [\\fB\\-\\-core=\\fRsh|gp] \\fB\\-\\-batch\\fR \\fIFILE.csv\\fR|\\-"},
    {"[--separator=,|.] [--core=sh|gp] --cores [--my-cores=FILE.csv]\n"
     "    [--cores-from=builtin|mine|both] [--steel=…] NAME=TEXT ...  (без CoreA CoreB CoreY CoreH)",
     "[\\fB\\-\\-separator=\\fR,|.] [\\fB\\-\\-core=\\fRsh|gp] \\fB\\-\\-cores\\fR [\\fB\\-\\-my\\-cores=\\fIFILE.csv"
     "\\fR] [\\fB\\-\\-cores\\-from=\\fRbuiltin|mine|both] [\\fB\\-\\-steel=\\fISTEEL\\fR] \\fINAME\\fR=\\fITEXT\\fR "
     "..."},
    {"[--separator=,|.] [--json] --tube=NAME --raa=OHM [--connection=pentode|ul=X|triode]\n"
     "    [--ug2=V] [--drive=D] [--bias=fixed|cathode] [--rk=OHM] [--curves] [--plot-curves=FILE.svg]\n"
     "    [--spice=FILE.cir] NAME=TEXT ...",
     "[\\fB\\-\\-separator=\\fR,|.] [\\fB\\-\\-json\\fR] \\fB\\-\\-tube=\\fINAME\\fR \\fB\\-\\-raa=\\fIOHM\\fR "
     "[\\fB\\-\\-connection=\\fRpentode|ul=\\fIX\\fR|triode] [\\fB\\-\\-ug2=\\fIV\\fR] [\\fB\\-\\-drive=\\fID\\fR] "
     "[\\fB\\-\\-bias=\\fRfixed|cathode] [\\fB\\-\\-rk=\\fIOHM\\fR] [\\fB\\-\\-curves\\fR] "
     "[\\fB\\-\\-plot\\-curves=\\fIFILE.svg\\fR] [\\fB\\-\\-spice=\\fIFILE.cir\\fR] \\fINAME\\fR=\\fITEXT\\fR "
     "..."},
    {"[--json] --fit-tube=POINTS.csv --form=triode|pentode|pentode-lam\n"
     "    [--save-tube=NAME --my-tubes=FILE.csv]",
     "[\\fB\\-\\-json\\fR] \\fB\\-\\-fit\\-tube=\\fIPOINTS.csv\\fR \\fB\\-\\-form=\\fRtriode|pentode|pentode\\-lam "
     "[\\fB\\-\\-save\\-tube=\\fINAME\\fR \\fB\\-\\-my\\-tubes=\\fIFILE.csv\\fR]"},
    {"--judge [--summary] [--spice=FILE.cir] [--separator=,|.] [--core=sh|gp] [ПАРАМЕТР НАМОТКИ]...\n"
     "    NAME=TEXT ...",
     "\\fB\\-\\-judge\\fR [\\fB\\-\\-summary\\fR] [\\fB\\-\\-spice=\\fIFILE.cir\\fR] [\\fB\\-\\-separator=\\fR,|.] "
     "[\\fB\\-\\-core=\\fRsh|gp] "
     "[\\fIWINDING OPTION\\fR ...] "
     "\\fINAME\\fR=\\fITEXT\\fR ..."},
    {"[--design=FILE.json] [--save-design=FILE.json] [ПАРАМЕТР]... [NAME=TEXT ...]",
     "[\\fB\\-\\-design=\\fIFILE.json\\fR] [\\fB\\-\\-save\\-design=\\fIFILE.json\\fR] [\\fIOPTION\\fR ...] "
     "[\\fINAME\\fR=\\fITEXT\\fR ...]"},
    {"--help | --version", "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR"},
};

constexpr Option kCalcOptions[] = {
    {"NAME=TEXT", "",
     "текст одного поля. Перше вікно: Pout Ea Flow Fhigh Rn Kkd M Uc1 PaMax Ri UaMin\n"
     "IaMax IaMin IaNorm (пропущене бере текст вікна); вікно трансформатора: CoreA CoreB\n"
     "CoreY CoreH Iz (усталено 0) Efficiency (усталено ККД, який вписує перевірка)",
     "The text of one field. The first window's fields are \\fBPout\\fR, \\fBEa\\fR, \\fBFlow\\fR, \\fBFhigh\\fR, "
     "\\fBRn\\fR, \\fBKkd\\fR, \\fBM\\fR, \\fBUc1\\fR, \\fBPaMax\\fR, \\fBRi\\fR, \\fBUaMin\\fR, \\fBIaMax\\fR, "
     "\\fBIaMin\\fR and \\fBIaNorm\\fR; a missing one takes the window's default text. The transformer window's "
     "fields are \\fBCoreA\\fR, \\fBCoreB\\fR, \\fBCoreY\\fR, \\fBCoreH\\fR, \\fBIz\\fR (default 0) and "
     "\\fBEfficiency\\fR (by default the efficiency that the check writes there). A \\fINAME\\fR given twice: the "
     "last one counts.",
     "Pout=40"},
    {"--separator", ",|.", "десятковий роздільник полів і чисел; усталено — роздільник локалі",
     "The decimal separator of the texts and of the figures; by default the one of the current locale.",
     "--separator=, Pout=40"},
    {"--core", "sh|gp", "тип осердя: Ш (усталено) чи Г/П", "The core type: Ш-shaped (default) or Г/П-shaped.",
     "--core=gp Pout=40"},
    {"--json", "", "один об'єкт JSON з перевіркою і розрахунком замість зведення",
     "Print one JSON object with the check and the transformer results instead of a readable summary.",
     "--json Pout=40"},
    {"--analysis", "",
     "аналіз розрахованого трансформатора (навантажувальна пряма: точки a, b, Q і Pa max;\n"
     "АЧХ; намотка) — у зведенні, а з --json у \"analysis\" і \"winding\" об'єкта JSON",
     "Add the analysis of the calculated transformer. In the readable summary it follows as a block of lines "
     "headed \"Аналіз:\": the method's load line, Rs and corners as ten-digit figures, then the windings, the "
     "build, the flux and the copper loss of the wound transformer in the words and figures of the analysis window "
     "and its sheet. With \\fB\\-\\-json\\fR it ends the object as \\fB\"analysis\"\\fR: null when the "
     "transformer was not calculated or its figures cannot be analysed, otherwise JSON numbers (ten significant "
     "digits) in SI units (diameters in mm). The method's own figures, from its required L1 and Ls: \\fBRs\\fR, "
     "\\fBfL\\fR, \\fBfH\\fR (the \\-3 dB corners), the load line \\fBloadLine\\fR with its points \\fBa\\fR "
     "(Ua min, Ia max), \\fBb\\fR (Ea, Ia min) and \\fBQ\\fR (Ea, Ia norm), each as \\fBUa\\fR (V) and "
     "\\fBIa\\fR (A), and \\fBPaMax\\fR (W), the dissipation hyperbola. Every other member is the wound "
     "transformer's, the same figure as in \\fB\"winding\"\\fR, so that the summary, the JSON, the window and the "
     "sheet give one verdict on each thing: \\fBBpeak\\fR (T) and \\fBfluxVerdict\\fR (within-limit, "
     "above-limit) against the steel's limit (0.8 T for the hot-rolled plates assumed on Ш, 1.2 T for a "
     "grain-oriented Г/П tape core, or the \\fB\\-\\-steel\\fR and \\fB\\-\\-b\\-limit\\fR given); "
     "\\fBfill\\fR, the build of the chosen interleave scheme over the room of the window, and "
     "\\fBfillVerdict\\fR (fits up to 0.90, tight up to 1.00, does-not-fit); \\fBcopperLoss\\fR (W), the "
     "heating loss of both windings at the winding temperature; the \\fBprimary\\fR and \\fBsecondary\\fR "
     "windings with \\fBturns\\fR, \\fBd\\fR (the method's computed diameter), \\fBwire\\fR, "
     "\\fBwireOuter\\fR (the model's wire and its outer diameter of the enamel grade in use; of the secondary its "
     "innermost section), \\fBawg\\fR, \\fBlength\\fR (m, the wire on the bobbin), \\fBR\\fR (\\(*W at 20 "
     "\\(deC). A figure of the model is null when no scheme can be wound. Earlier builds gave in these members "
     "the method's own figures: \\fBfill\\fR the copper area over the window area (fits up to 0.30, tight up to "
     "0.40), \\fBBpeak\\fR against a flat 1.2 T, lengths and \\fBR\\fR from the method's mean turn, "
     "\\fBwireOuter\\fR of grade 1, \\fBcopperLoss\\fR at 20 \\(deC. When the transformer was calculated but "
     "a field leaves figures the analysis cannot use (a negative \\fBRi\\fR, a core so large that the primary "
     "gets no whole turn), standard error names that field.\n"
     ".IP\n"
     "Then \\fB\"winding\"\\fR, null when \\fB\"analysis\"\\fR is: what a transformer wound to these "
     "turns and wires on this core will do. The layer-by-layer build of the chosen interleave scheme "
     "(\\fBscheme\\fR with its \\fBsections\\fR, and every scheme of n = 1 \\(en 6 as \\fBcandidates\\fR) against the "
     "room of the window (\\fBbuildVerdict\\fR fits, tight or does-not-fit), the interface insulation, the "
     "predicted leakage inductance \\fBLsPredicted\\fR beside the method's \\fBLsRequired\\fR, the winding "
     "\\fBcapacitance\\fR, \\fBL1Predicted\\fR, the \\fBprimary\\fR and \\fBsecondary\\fR resistances at 20 \\(deC "
     "and hot, the \\fBcopper\\fR loss in class A or AB, the \\fBflux\\fR against the steel's limit, the frequency "
     "\\fBresponse\\fR (class A and, for AB, the class-B limit, with the \\-3 dB and \\-1 dB corners and a "
     "\\fBbandVerdict\\fR) and the core \\fBadvisor\\fR's margin. Numbers are in SI units (m, H, F, \\(*W, W, T, Hz, "
     "V), wire diameters in mm, the temperature in \\(deC, levels in dB, efficiencies, shares and the mismatch as "
     "fractions; a figure not computed is null. With \\fB\\-\\-ul\\fR and \\fB\\-\\-taps\\fR it also gives "
     "\\fBulTaps\\fR and \\fBtaps\\fR (see WINDING OPTIONS), both null without them.",
     "--analysis Pout=40"},
    {"--sheet", "FILE.pdf", "аркуш аналізу (A4: навантажувальна пряма, АЧХ, намотка, лампа) у PDF; ім'я закінчується на .pdf",
     "Write the analysis sheet (A4: the load line, the frequency response, the winding with its taps and, when the "
     "tube has a model, the tube's page, each flowing onto further pages as it needs) as the analysis window saves it. The name must end in .pdf.",
     ""},
    {"--plot", "FILE.svg", "АЧХ у SVG; ім'я закінчується на .svg",
     "Write the frequency response plot as SVG. The name must end in .svg.", ""},
    {"--batch", "FILE.csv|-",
     "прочитати CSV (або стандартний вхід для -), заголовок якого називає поля,\n"
     "і вивести по рядку JSON на кожен рядок",
     "Read a CSV file (or standard input for \\-) whose header names the fields, and print one JSON object per "
     "row, one per line.",
     "--batch -"},
    {"--design", "FILE.json",
     "проект з файла проекту («Зберегти проект…» у вікнах чи --save-design): його поля стоять\n"
     "перед NAME=TEXT, тож NAME=TEXT замінює поле файла; поєднується з --json, --analysis,\n"
     "--cores і --judge (поля й параметри оцінки); не з --batch",
     "Run the design that a design file of the program keeps (\"Зберегти проект\\&...\" in the windows, or "
     "\\fB\\-\\-save\\-design\\fR): its texts stand as \\fINAME\\fR=\\fITEXT\\fR before those of the command line, "
     "so a \\fINAME\\fR given there overrides the file's; its core kind as \\fB\\-\\-core\\fR unless that is given; "
     "with \\fB\\-\\-analysis\\fR its analysis options, and with \\fB\\-\\-judge\\fR its judge's entries and its "
     "\\fB\\-\\-steel\\fR, \\fB\\-\\-b\\-limit\\fR and \\fB\\-\\-class\\fR, each unless given. The transformer "
     "window's \\fBEfficiency\\fR is given only when it differs from \\fBKkd\\fR: a copy of Kkd is left to the "
     "check, which copies Kkd again as it does in the windows. Numbers typed with the other decimal separator are "
     "rewritten for the one in use. A member that an older file lacks takes its start-up text, and standard error "
     "names it. A file that cannot be read (missing, not a regular file, over 1 MiB, not UTF-8, not JSON with its "
     "line and column, another format, a later major version, a member of the wrong type) is a usage error naming "
     "what is wrong. Not with \\fB\\-\\-batch\\fR. The format is described in the program's documentation "
     "(docs/design\\-file.md).",
     ""},
    {"--save-design", "FILE.json",
     "після розрахунку записати проект: файл --design (чи початкові тексти), а над ним\n"
     "NAME=TEXT, --core і параметри аналізу; з --judge поля йдуть у записи оцінки",
     "After the run, write the design as a design file: the file of \\fB\\-\\-design\\fR (or the start-up texts) "
     "with the command line's \\fINAME\\fR=\\fITEXT\\fR, \\fB\\-\\-core\\fR and options over it, every other "
     "member of the file kept; with \\fB\\-\\-judge\\fR the fields go to the judge's entries. Texts are written as "
     "given, so an unfinished design is kept as it is. Nothing is written after a usage error. Not with "
     "\\fB\\-\\-batch\\fR.",
     ""},
    kHelp,
    kVersion,
};

constexpr Option kCoresOptions[] = {
    {"--cores", "",
     "без полів осердя: осердя, що підходять каскаду, за запасом моделі намотаного\n"
     "трансформатора — рядок JSON {\"cores\": [...]}",
     "Without the core fields: try every core of the chosen type with the stage, \\fBIz\\fR and "
     "\\fBEfficiency\\fR, and print one JSON line \\fB{\"cores\": [...]}\\fR with the cores for which the "
     "transformer is calculated and the wound-transformer model leaves a margin (flux, build and leakage "
     "inductance within their limits): the comfortable ones first, then the tight ones, lightest first in each. "
     "When none fits, what limits the choice goes to standard error; when the lightest core offered is larger than "
     "the method's cross-section asks for, standard error says why in a builder's words (the limit that decides "
     "it, the lowest Flow at which a smaller core would do, the steel that would help). \\fB\\-\\-steel\\fR "
     "sets the steel of the catalogue's plates (the builder's own cores keep their own).",
     "--cores Pout=40"},
    {"--my-cores", "FILE.csv",
     "ваші осердя (CSV: designation,kind,a_cm,b_cm,y_cm,h_cm,steel,mass_g,note), як їх\n"
     "зберігає вікно власних осердь; рядок, який не читається, пропускається з повідомленням",
     "The builder's own cores: a CSV file with the columns designation, kind, a_cm, b_cm, y_cm, h_cm, steel, "
     "mass_g and note, as the window of own cores keeps them (\\fImy\\-cores.csv\\fR, see \\fBvalvorix\\fR(1)). "
     "A line that cannot be read is named on standard error and left out. The file is read only when it is a "
     "regular file of at most 4 MiB, with lines of at most 16 KiB and 64 fields; a FIFO, a device or a larger "
     "file is a usage error that names it and why.",
     "--cores --my-cores=MY-CORES.csv Pout=40"},
    {"--cores-from", "builtin|mine|both",
     "з каталогу, ваші чи всі (усталено всі, якщо дано --my-cores; mine і both\n"
     "потребують --my-cores)",
     "Which cores to try: the built-in catalogue, the builder's own, or both (the default when \\fB\\-\\-my\\-cores"
     "\\fR is given; \\fBmine\\fR and \\fBboth\\fR need it).",
     "--cores --cores-from=builtin Pout=40"},
};

constexpr Option kWindingOptions[] = {
    {"--grade", "1|2", "клас емалі проводу (усталено 2)", "The enamel grade of the wires' outer diameters (default 2).",
     "--analysis --grade=1 Pout=40"},
    {"--interfaces", "N",
     "межі первинна–вторинна на котушку, ціле від 1 (усталено найпростіша схема 1–6,\n"
     "що вміщується і дає Ls методики); з --judge не дається (поле Interfaces)",
     "Primary\\(ensecondary interfaces per coil, a whole number from 1 (default: the simplest scheme of 1 \\(en 6 "
     "that fits and meets the method's Ls). A scheme the turns do not allow comes back invalid. Refused with "
     "\\fB\\-\\-judge\\fR, whose field \\fBInterfaces\\fR says it.",
     "--analysis --interfaces=2 Pout=40"},
    {"--steel", "hot-rolled|cold-rolled-no|grain-oriented|amorphous",
     "сталь осердя і її межа індукції (0,8, 1,0, 1,2, 1,0 Тл); усталено гарячекатана\n"
     "для Ш і текстурована для Г/П; з --cores — сталь пластин каталогу",
     "The core steel and its flux limit (0.8, 1.0, 1.2, 1.0 T); default hot-rolled on Ш, grain-oriented on Г/П. "
     "With \\fB\\-\\-cores\\fR, the steel of the catalogue's plates.",
     "--analysis --steel=grain-oriented Pout=40"},
    {"--b-limit", "T",
     "межа індукції в теслах, більша за 0, замість межі сталі; не вища за насичення\n"
     "сталі (аморфна 1,56 Тл, кремнисті й без --steel 2 Тл)",
     "The flux limit in tesla, above 0, instead of the steel's; not above the physical saturation of the "
     "steel: of the steel \\fB\\-\\-steel\\fR names (amorphous 1.56 T, the silicon steels 2 T), or 2 T, the "
     "highest of the listed steels, without it. A higher limit is refused naming the figure: "
     "\\fB\\-\\-b\\-limit має бути числом більше 0 і не більше 2 Тл (насичення сталей списку), а не \"5\"\\fR. "
     "A design file's B limit (\\fB\\-\\-design\\fR) is read by the same rule.",
     "--analysis --b-limit=1 Pout=40"},
    {"--ri", "OHM",
     "внутрішній опір лампи для АЧХ, від 0 (ультралінійне, тріодне включення, ООЗ);\n"
     "усталено Ri першого вікна",
     "The tube's internal resistance for the response, from 0 (ultralinear, triode connection, feedback); default "
     "the first window's Ri.",
     "--analysis --ri=2000 Pout=40"},
    {"--class", "A|AB", "клас підсилювача для втрат у міді й АЧХ (усталено AB)",
     "The amplifier class of the copper loss and the response (default AB).", "--analysis --class=A Pout=40"},
    {"--temperature", "C", "температура обмоток, °C, вища за −234,45 і не вища за 250 (усталено 60)",
     "The winding temperature in \\(deC for the resistances, above \\-234.45 and at most 250, the most the "
     "enamel survives (default 60).",
     "--analysis --temperature=40 Pout=40"},
    {"--mu", "X", "відносна проникність осердя для L1 і постійного потоку, більша за 0 (усталено 392,975)",
     "The relative permeability of the core for L1 and the DC flux, above 0 (default 392.975, the one the method's "
     "turns formula implies).",
     "--analysis --mu=500 Pout=40"},
    {"--mismatch", "FRACTION", "розбаланс постійного струму плечей, від 0 до 1 (усталено 0,10)",
     "The DC mismatch of the arms from 0 to 1 (default 0.10).", "--analysis --separator=. --mismatch=0.05 Pout=40"},
    {"--ul", "X",
     "відводи екранних сіток (ультралінійне ввімкнення) на частці X витків кожної половини\n"
     "первинної від середньої точки, 0 < X < 1; у \"winding\" — \"ulTaps\"; не з --judge",
     "The ultralinear screen taps: one on each primary half at \\fIX\\fR of the half's turns from the centre "
     "tap, 0 < \\fIX\\fR < 1 (the handbook's \"ultralinear 43\" point is 0.43), rounded to a whole turn, the "
     "same turns on both halves. The taps add leads, not turns: no other figure changes. \\fB\"winding\"\\fR "
     "gains \\fBulTaps\\fR, null without the option, otherwise half A then half B, each with \\fBhalf\\fR "
     "(A, B), \\fBhalfTurns\\fR, \\fBfromCentre\\fR (turns from the centre tap), \\fBfraction\\fR (as "
     "wound), \\fBturn\\fR (the tap comes out after this turn, counted from anode A in winding order), its "
     "place \\fBcoil\\fR, \\fBsection\\fR, \\fBlayer\\fR (from 1, inner to outer), \\fBlayerTurn\\fR "
     "(turns of that layer wound before the tap) and \\fBmidLayer\\fR, and \\fBnearestEnd\\fR, the half's "
     "layer end nearest the tap (\\fBturn\\fR, \\fBfromCentre\\fR, \\fBfraction\\fR and its place), "
     "where a lead comes out without breaking a layer. The place and \\fBnearestEnd\\fR are null when the "
     "scheme cannot be wound. Refused with \\fB\\-\\-judge\\fR.",
     "--analysis --separator=, --ul=0,43 Pout=40"},
    {"--taps", "R1,R2,R3",
     "відводи вторинної для одного–трьох гучномовців, Ом, серед них Rн проекту; список\n"
     "через «;», а без «;» — через кому (4,8,16; з десятковою комою 3,2;8); у \"winding\" — \"taps\"",
     "The loudspeaker taps of the secondary: one to three impedances in \\(*W, the design's \\fBRn\\fR among "
     "them, each at n2\\(mu\\(sr(R/Rn) turns rounded to a whole turn; every parallel secondary section is wound "
     "to the largest tap and tapped at the same turns from its common end, the sections' taps joined. The list is "
     "split at \\fB;\\fR when it holds one, else at commas, so \\fB4,8,16\\fR is three taps with either "
     "decimal separator and, with the decimal comma, \\fB3,2;8\\fR is 3.2 and 8 \\(*W. The response and the "
     "copper loss stay those of \\fBRn\\fR. \\fB\"winding\"\\fR gains \\fBtaps\\fR, null without the "
     "option, otherwise one object a tap in ascending impedance: \\fBRn\\fR (its loudspeaker), \\fBturns\\fR "
     "(from the common end), \\fBRaa\\fR (the anode-to-anode load with its own loudspeaker, the square of n1/turns "
     "times R), \\fBdesign\\fR (true for the design's \\fBRn\\fR) and \\fBoutlets\\fR, where each parallel "
     "section brings it out (\\fBcoil\\fR, \\fBsection\\fR, \\fBlayer\\fR, \\fBlayerTurn\\fR, "
     "\\fBmidLayer\\fR as for \\fB\\-\\-ul\\fR, and the section's \\fBwire\\fR, \\fBwireOuter\\fR, "
     "\\fBoffTable\\fR), null when the scheme cannot be wound. A list that is empty, longer than three, with an "
     "impedance not above 0 or twice, without the design's \\fBRn\\fR, or with a tap that gets no whole turn is "
     "a usage error naming the option: \\fB\\-\\-taps має містити опір навантаження проекту Rн = 90 Ом, а не "
     "\"4,8,16\"\\fR. Refused with \\fB\\-\\-judge\\fR, whose fields \\fBN2b\\fR and \\fBN2c\\fR are "
     "the taps of a wound transformer.",
     "--analysis --separator=, --taps=4,8,16 Pout=40"},
};

constexpr Option kTubeOptions[] = {
    {"--tube", "NAME",
     "модель лампи NAME з довідника (Ea, Uc1, M — з полів): точки a, b, Iz і Ri для --raa,\n"
     "каскад за період (потужність, гармоніки, струми, розсіювання) і розкачка 5 … 100 %;\n"
     "з --json у \"tube\"; UaMin IaMax IaMin Iz Ri, яких не дано, заповнюються з моделі",
     "Read the method's points off the anode characteristics of the handbook tube \\fINAME\\fR drawn from a "
     "cited Koren model, and simulate the push-pull stage over one cycle of a sine drive: two arms of \\fBM\\fR "
     "tubes into an ideal transformer of \\fB\\-\\-raa\\fR anode to anode, B+ = \\fBEa\\fR, the bias \\fBUc1\\fR. "
     "\\fBEa\\fR, \\fBUc1\\fR (below 0) and \\fBM\\fR (from 1) come from the \\fINAME\\fR=\\fITEXT\\fR fields. "
     "The fields \\fBUaMin\\fR, \\fBIaMax\\fR, \\fBIaMin\\fR, \\fBIz\\fR (rounded to 0.1 V and 0.1 mA) and "
     "\\fBRi\\fR (to 1 \\(*W) that are not given are filled from the model's points before the design runs; a "
     "given field wins. 6CA7 is EL34, 6BQ5 EL84, 6П45С EL509, 6П3С takes the set fitted to its own sheet; "
     "6П14П, 6П27С and 6П6С take the curves of EL84, EL34 and 6V6GT as analogues. A tube without a model (807, "
     "6AQ5, EL156, \\&...) gets \\fB\"tube\": {\"name\", \"model\": null}\\fR, the message \\fBvalvorix\\-calc: для "
     "807 немає моделі лампи\\fR on standard error, and the design runs with the typed fields. The sources of "
     "the models and how far they agree with the makers' sheets are in the program's documentation "
     "(docs/tube\\-model.md, docs/tube\\-validation.md).",
     "--tube=EL34 --raa=3500 Ea=400 Uc1=-36 PaMax=25 IaNorm=30"},
    {"--raa", "OHM", "опір навантаження анод-анод, більший за 0; потрібен з --tube",
     "The anode-to-anode load, above 0; needed with \\fB\\-\\-tube\\fR.", ""},
    {"--connection", "pentode|ul=X|triode",
     "пентод, ультралінійне з відводом X (0 < X < 1) або тріодне; усталено — як у моделі",
     "The connection: pentode (the screen at \\fB\\-\\-ug2\\fR), ultralinear with the screen on the tap at the "
     "fraction \\fIX\\fR of the half-primary's turns from B+ (0 < \\fIX\\fR < 1, read with the decimal "
     "separator), or triode (a pentode with its screen on the anode; a triode as it is). By default the set's own "
     "kind; a triode refuses pentode and ultralinear.",
     "--tube=EL34 --raa=3500 --connection=triode Ea=400 Uc1=-36"},
    {"--ug2", "V", "напруга екранної сітки в спокої, більша за 0 (усталено Ea); для тріода не діє",
     "The screen's voltage at idle, above 0 (default \\fBEa\\fR); ignored for triodes.",
     "--tube=EL34 --raa=3500 --ug2=300 Ea=400 Uc1=-36"},
    {"--drive", "D", "розкачка, від 0 до 1 (усталено 1: пік сітки якраз сягає 0 В)",
     "The drive, above 0 up to 1 (default 1: the grid's peak just reaches 0 V; grid current is not modelled).",
     "--tube=EL34 --raa=3500 --drive=1 Ea=400 Uc1=-36"},
    {"--bias", "fixed|cathode", "фіксоване зміщення Uc1 (усталено) чи автоматичне через --rk",
     "Fixed bias at \\fBUc1\\fR (default), or the self-consistent cathode bias of \\fB\\-\\-rk\\fR.",
     "--tube=EL34 --raa=3500 --bias=cathode --rk=400 Ea=400 Uc1=-36"},
    {"--rk", "OHM", "катодний резистор однієї лампи, більший за 0; лише з --bias=cathode",
     "The cathode resistor of one tube, above 0; needed with \\fB\\-\\-bias=cathode\\fR and only with it.", ""},
    {"--curves", "", "з --json: сімейство анодних кривих", "With \\fB\\-\\-json\\fR: add the family of anode curves.",
     "--json --tube=EL34 --raa=3500 --curves Ea=400 Uc1=-36"},
    {"--plot-curves", "FILE.svg",
     "криві з навантажувальною прямою, точками a, b, Iz, гіперболою Pa max і динамічною\n"
     "лінією у SVG, як у вікні «Характеристики лампи»; з --sheet аркуш має сторінку лампи",
     "Write the tube's curves as SVG, drawn as the window \"Характеристики лампи\" draws them: the family of "
     "anode curves of the connection, the curves of \\fBUc1\\fR and \\fBUc1\\fR/2, the Pa max hyperbola (when "
     "\\fBPaMax\\fR is above 0), the load line for \\fB\\-\\-raa\\fR, the points a, b and Iz with their figures "
     "in the decimal separator in use, and the simulated (Ua1, I1) path. The name must end in \\fB.svg\\fR (in "
     "any case); the file is replaced only when it is written whole. A tube without a model draws nothing: "
     "\\fBvalvorix-calc: графік кривих не записано\\fR follows the model's message. A file that cannot be "
     "written, or a tube without a model, gives exit status 73; otherwise the status is the design's. With "
     "\\fB\\-\\-sheet\\fR and a modelled tube the analysis sheet also gets a page of the tube on its curves."},
};

constexpr Option kSpiceOptions[] = {
    {"--spice", "FILE.cir",
     "список з'єднань SPICE, що запускається як є (ngspice -b FILE.cir; синтаксис читає й\n"
     "LTspice): з --analysis — передбачений трансформатор з тестовим стендом (.ac, кути\n"
     "−3 і −1 дБ, опори обмоток), з --tube — увесь вихідний каскад (лампи за моделлю,\n"
     "зміщення, B+, трансформатор, гучномовець; .ac і .tran з .four), з --judge —\n"
     "оцінений трансформатор з виміряними величинами; ім'я закінчується на .cir",
     "Write a SPICE netlist that runs as it stands in \\fBngspice \\-b\\fR \\fIFILE.cir\\fR and keeps to the "
     "syntax that LTspice reads too. With \\fB\\-\\-analysis\\fR: the output transformer the wound-transformer "
     "model predicts for the design (with the winding options given) as the subcircuit \\fBVALVORIX_OT\\fR (pins "
     "anode A, centre tap, anode B, secondary hot end, secondary common end), its magnetising and leakage "
     "inductances, hot winding resistances and winding capacitance, followed by a test bench: the stage's "
     "class\\-A source resistance driving the primary in balance (and, for class AB, the worse arm alone), the "
     "loudspeaker \\fBRn\\fR, an \\fB.ac\\fR sweep and the measures of the \\-3 dB and \\-1 dB corners, the "
     "passband loss and the winding resistances, which ngspice prints. With \\fB\\-\\-tube\\fR: the whole "
     "output stage instead, both arms' tubes as behavioural sources of the tube model's equations, the bias, "
     "B+ (and the screen supply), that transformer and the loudspeaker, with an \\fB.ac\\fR analysis and a "
     "\\fB.tran\\fR run whose Fourier analysis gives the power and the THD at the drive of \\fB\\-\\-drive\\fR. "
     "With \\fB\\-\\-judge\\fR: the judged transformer with what was measured on it (\\fBL1\\fR, \\fBLs\\fR, "
     "\\fBR1\\fR, \\fBR2\\fR) and every tap of its secondary, with the same bench. Comments at the top, in "
     "Ukrainian, name the design, the options, the program and what is not modelled (core loss, saturation). The "
     "name must end in \\fB.cir\\fR (in any case); the file is replaced only when it is written whole, and "
     "another user's link in a shared folder is refused. Needs one of the three; not with \\fB\\-\\-batch\\fR, "
     "\\fB\\-\\-cores\\fR or \\fB\\-\\-fit\\-tube\\fR. When the design has no transformer to export, the tube "
     "no model, or the file cannot be written, standard error says why (\\fBvalvorix\\-calc: Не вдалося записати "
     "файл «\\&...»: теки «\\&...» немає; список з'єднань SPICE не записано\\fR) and the exit status is 73. The "
     "netlist's structure is described in the program's documentation (docs/spice\\-export.md)."},
};

constexpr Option kOwnTubeOptions[] = {
    {"--fit-tube", "POINTS.csv",
     "підібрати модель лампи до точок з її анодних характеристик (CSV: Ug2_V,Ug1_V,Ua_V,Ia_mA;\n"
     "десяткова кома в лапках або крапка; для тріода Ug2_V порожнє) і вивести параметри та похибки\n"
     "в мА і % (з --json рядок {\"fit\": …}); не поєднується з --tube, --analysis, --cores, --batch,\n"
     "--sheet, --plot і NAME=TEXT",
     "Fit the form of \\fB\\-\\-form\\fR to the points of the file: a header \\fBUg2_V,Ug1_V,Ua_V,Ia_mA\\fR (in "
     "any order; other columns are passed over), then one point a line, voltages to the cathode in V and the anode "
     "current in mA; a decimal point, or a decimal comma in double quotes, or semicolons between the fields; a "
     "byte-order mark and CR LF are taken; a triode's Ug2_V may be empty. A line that cannot be read is named on "
     "standard error with its number, and nothing is fitted. The file must be a regular file of at most 1 MiB, with "
     "lines of at most 1000 bytes and at most 1000 points. The fit is nonlinear least squares over the points' "
     "relative errors (GSL's multifit_nlinear) from several starting sets read off the points. It prints the "
     "parameters, the rms and the largest error in mA and in %, and the points and the error of each curve; with "
     "\\fB\\-\\-json\\fR one line \\fB{\"fit\": {\"outcome\", \"message\", \"form\", \"points\", "
     "\"parameterCount\", \"params\", \"errors\", \"curves\", \"starts\", \"converged\", \"iterations\", "
     "\"saved\"}}\\fR, voltages in V and currents in mA, \\fBparams\\fR and \\fBerrors\\fR null unless "
     "\\fBoutcome\\fR is \\fBdone\\fR. Kg2 is carried as 4500, not fitted: the anode points hold no screen "
     "current. Not with \\fB\\-\\-tube\\fR, \\fB\\-\\-analysis\\fR, \\fB\\-\\-cores\\fR, "
     "\\fB\\-\\-batch\\fR, \\fB\\-\\-sheet\\fR, \\fB\\-\\-plot\\fR or \\fINAME\\fR=\\fITEXT\\fR.",
     "--fit-tube=6P3S-POINTS.csv --form=pentode"},
    {"--form", "triode|pentode|pentode-lam",
     "форма моделі: тріод, пентод (atan) чи пентод з нахилом LAM; потрібна з --fit-tube",
     "The form: koren-triode, koren-pentode-atan, or koren-pentode-atan-lam (with the anode slope LAM); needed with "
     "\\fB\\-\\-fit\\-tube\\fR. A pentode's points must lie on at least four curves, at three ratios Ug1/Ug2 "
     "or more.",
     "--fit-tube=6P3S-POINTS.csv --form=pentode-lam"},
    {"--save-tube", "NAME", "зберегти підібраний набір як вашу лампу NAME у файлі --my-tubes",
     "Keep the fitted set as an own tube named \\fINAME\\fR in the file of \\fB\\-\\-my\\-tubes\\fR (the "
     "columns of the program's model table); a name of the table or of another own tube is refused. A file with "
     "lines that cannot be read is first kept as \\fIFILE\\fR.bak.",
     "--fit-tube=6P3S-POINTS.csv --form=pentode --save-tube=Моя --my-tubes=MY-TUBES.csv"},
    {"--my-tubes", "FILE.csv",
     "ваші лампи: куди --save-tube записує і де --tube шукає теж (ваша лампа з названим\n"
     "ім'ям іде першою)",
     "The builder's own tubes: where \\fB\\-\\-save\\-tube\\fR writes, and where \\fB\\-\\-tube\\fR also "
     "looks (an own tube of the name asked for comes first, its \\fB\"source\"\\fR \"власна лампа, \\&...\"). The "
     "program's own file is \\fI$XDG_DATA_HOME/valvorix/my\\-tubes.csv\\fR "
     "(\\fI~/.local/share/valvorix/my\\-tubes.csv\\fR when the variable is not set or is not an absolute path). "
     "A line that cannot be read is named on standard error and left out.",
     "--tube=EL34 --raa=3500 --my-tubes=MY-TUBES.csv Ea=400 Uc1=-36"},
};

constexpr Option kJudgeOptions[] = {
    {"--judge", "",
     "оцінка наявного трансформатора за його будовою, як у вікні «Оцінка готового\n"
     "трансформатора»; рядок JSON {\"judge\": …}. Не поєднується з --analysis, --cores,\n"
     "--batch, --sheet, --plot, --interfaces",
     "Judge an output transformer that already exists against the stage, from its construction, as the window "
     "\"Оцінка готового трансформатора\" does, and print one JSON line \\fB{\"judge\": {...}}\\fR. Its "
     "\\fINAME\\fRs follow; below them, which options it takes and what the object holds.",
     "--judge --separator=. Pout=40 Ea=400 Flow=60 Rn=90 M=2 Ri=15000 UaMin=80 IaMax=170 IaMin=12 IaNorm=60 "
     "CoreA=3 CoreB=6 CoreY=1.5 CoreH=4.5 N1=1633 D1=0.153 N2=243 D2=0.396 Interfaces=1"},
    {"--summary", "",
     "з --judge замість рядка JSON — висновки й величини словами вікна «Оцінка готового\n"
     "трансформатора»; не поєднується з --json",
     "With \\fB\\-\\-judge\\fR, print in place of the JSON line the window's lines in Ukrainian: under "
     "\"Оцінка готового трансформатора:\" the verdicts (the load, the power at Flow with both its figures, the "
     "band, the copper loss, the quiescent point's dissipation, the build as a hint with the layers as wound or "
     "estimated and a layer wider than the room, the secondary's equivalent wire where its wires do not divide "
     "among the parallel sections, the assumptions), under \"Відводи вторинної:\" the taps and under "
     "\"Трансформатор з каскадом:\" the figures, each as \"caption: value\". Not with \\fB\\-\\-json\\fR.",
     "--judge --summary --separator=. Pout=40 Ea=400 Flow=60 Rn=90 M=2 Ri=15000 UaMin=80 IaMax=170 IaMin=12 "
     "IaNorm=60 CoreA=3 CoreB=6 CoreY=1.5 CoreH=4.5 N1=1633 D1=0.153 N2=243 D2=0.396 Interfaces=1"},
    {"Pout Ea Flow Fhigh Rn Kkd M Ri UaMin IaMax IaMin IaNorm", "",
     "каскад, як на першому вікні (пропущене бере текст вікна; Rn — гучномовець,\n"
     "Kkd — ККД, на який каскад розраховано, %)",
     "The stage, as on the first window (a missing one takes the first window's default text; \\fBRn\\fR is the "
     "loudspeaker, \\fBKkd\\fR the efficiency in % the stage was designed for)."},
    {"CoreA CoreB CoreY CoreH", "", "a, b, y, h осердя, см; --core дає його тип",
     "The core's a, b, y, h in cm; \\fB\\-\\-core\\fR gives its kind."},
    {"Uc1 PaMax Iz Efficiency", "",
     "за бажання решта полів розрахунку: PaMax (Вт) дає вердикт розсіювання навантажувальної\n"
     "прямої, Uc1 переноситься, Iz приймається й не діє, Efficiency замінює Kkd",
     "Optionally, the rest of a design run's fields, so that a design's own command line is judged as it stands: "
     "\\fBPaMax\\fR (W, above 0) gives the load line's dissipation verdict, the quiescent point Ea\\(mu Ia norm "
     "against it, as the design analysis makes it; \\fBUc1\\fR (V, with its sign) is carried; \\fBIz\\fR is "
     "accepted and not used; \\fBEfficiency\\fR (%, the transformer window's) replaces \\fBKkd\\fR as the "
     "efficiency the transformer was sized for."},
    {"N1 D1 R1 S1", "",
     "первинна: усі витки (ціле, не менше 2, з відводом від середини), діаметр одного проводу\n"
     "як намотано, мм, виміряний опір, Ом (D1 чи R1), S1 — проводів паралельно (усталено 1)",
     "The primary's total turns (a whole number, at least 2, with a centre tap), the nominal diameter in mm of "
     "one of its wires as wound, its DC resistance in \\(*W measured at about 20 \\(deC (at least one of "
     "\\fBD1\\fR and \\fBR1\\fR) and \\fBS1\\fR, the wires wound in parallel (default 1). The wire is taken as "
     "typed, with its enamelled diameter interpolated in the wire table for the grade, never rounded to the "
     "next size. A measured resistance replaces the computed one; without \\fBD1\\fR one wire's diameter is "
     "estimated from \\fBR1\\fR and the method's mean turn (\\fBD1FromR1\\fR)."},
    {"N2 N2b N2c D2 R2 S2", "",
     "вторинна: витки однієї обмотки чи до трьох відводів, діаметр одного проводу, виміряний\n"
     "опір усієї вторинної (D2 чи R2), S2 — проводів паралельно в усій вторинній (усталено 1)",
     "The secondary: the turns of one winding, or of up to three taps (for example 4, 8 and 16 \\(*W), one "
     "wire's diameter, its measured resistance (of the whole secondary; at least one of \\fBD2\\fR and "
     "\\fBR2\\fR) and \\fBS2\\fR, the wires in parallel in the whole secondary (default 1). The parallel "
     "secondary sections of the scheme take the wires in their area shares: four parallel layers of one wire "
     "each at eight interfaces are \\fBS2=4\\fR; a section whose share is not a whole number of wires is taken "
     "as one wire of the same copper (\\fBequivalentWire\\fR). The loudspeaker goes on the tap whose load is "
     "nearest the stage's Raa; the whole secondary fills the bobbin."},
    {"Tpl1 Layers1 Tpl2 Layers2", "",
     "за бажання для кожної обмотки: витків у шарі як намотано або шарів на котушку (одне з двох)",
     "Optionally, for each winding, the turns per layer as wound or the layers per coil as wound (one of the "
     "two); the layers give the least turns per layer that lay every section of a coil in them. When neither is "
     "given the layers are estimated with the lay factor (\\fBlayersEstimated\\fR)."},
    {"Interfaces", "N|unknown",
     "меж первинна–вторинна на котушку як намотано, ціле від 1, або unknown (усталено:\n"
     "одна межа, а в \"interleaved\" — найбільш секціонована схема, що вміщується)",
     "The number of primary\\(ensecondary interfaces per coil as wound, a whole number from 1, or "
     "\\fBunknown\\fR (the default): then the figures are given for one interface, and under "
     "\\fB\"interleaved\"\\fR for the most interleaved scheme (up to six) that the window could hold."},
    {"L1 Ls", "", "за бажання виміряні LCR-метром індуктивності, Гн; вони замінюють передбачені",
     "Optionally, the inductances measured with an LCR meter, in H; they replace the predicted ones."},
};

constexpr OptionGroup kCalcGroups[] = {
    {"Параметри:", "", "", kCalcOptions},
    {"Підбір осердя:", "CHOOSING A CORE", "", kCoresOptions},
    {kWindingGroupTitle, "WINDING OPTIONS",
     "Each needs \\fB\\-\\-analysis\\fR or \\fB\\-\\-judge\\fR (\\fB\\-\\-steel\\fR also goes with "
     "\\fB\\-\\-cores\\fR); left out, the default holds. Numbers are read as "
     "the \\fINAME\\fR=\\fITEXT\\fR fields are, with the decimal separator of \\fB\\-\\-separator\\fR or the "
     "locale. A value that is not in the list, not a number or out of range is a usage error.",
     kWindingOptions},
    {"Модель лампи (лише з --tube):", "THE TUBE'S CURVES FROM A TUBE MODEL", "", kTubeOptions},
    {kSpiceGroupTitle, "SPICE EXPORT", "", kSpiceOptions},
    {"Власна лампа:", "OWN TUBES",
     "A tube model fitted to points read off the tube's own anode curves, and kept among the builder's own tubes.",
     kOwnTubeOptions},
    {kJudgeGroupTitle, "JUDGING A TRANSFORMER YOU HAVE", "", kJudgeOptions},
};

// What `--cores` prints for each core, in its order.
constexpr Member kCoresMembers[] = {
    {"name", "позначення осердя", "The core's designation."},
    {"kind", "тип: sh (Ш) чи gp (Г/П)", "Its kind: \\fBsh\\fR (Ш-shaped) or \\fBgp\\fR (Г/П-shaped)."},
    {"origin", "builtin — з каталогу, mine — ваше",
     "\\fBbuiltin\\fR from the catalogue, \\fBmine\\fR from "
     "\\fB\\-\\-my\\-cores\\fR."},
    {"a", "ширина стрижня, см", "The width of the centre leg, cm."},
    {"b", "товщина набору, см", "The stack thickness, cm."},
    {"y", "ширина вікна, см", "The window width, cm."},
    {"h", "висота вікна, см", "The window height, cm."},
    {"area", "переріз a · b, см²", "The cross-section a \\(mu b, cm\\(S2."},
    {"steel", "сталь, за якою взято межу індукції (назви як у --steel)",
     "The steel whose flux limit was taken (the names of \\fB\\-\\-steel\\fR)."},
    {"Blimit", "межа індукції, Тл", "The flux limit, T."},
    {"Bpeak", "індукція на нижній межі смуги при повному сигналі, Тл",
     "The peak flux density at the lower band edge and full swing, T."},
    {"margin", "запас моделі: найбільша частка межі (≤ 1; null — жодної схеми)",
     "The model's margin: the largest share of a limit that the best interleave reaches (at most 1; null when no "
     "scheme is valid)."},
    {"limitedBy", "межа, що вирішує запас: flux, build чи leakage",
     "The limit that decides the margin: \\fBflux\\fR, \\fBbuild\\fR or \\fBleakage\\fR."},
    {"n", "кількість меж первинна–вторинна схеми, яку взято", "The interfaces of the scheme taken."},
    {"group", "comfortable (запас ≤ 0,90) чи tight (≤ 1,00)",
     "\\fBcomfortable\\fR (margin at most 0.90) or "
     "\\fBtight\\fR (at most 1.00)."},
    {"buildRatio", "товщина намотки до місця у вікні", "The build of that scheme over the room of the window."},
    {"LsPredicted", "передбачена індуктивність розсіювання цієї схеми, Гн",
     "The predicted leakage inductance of that scheme, H."},
    {"n1", "витки первинної обмотки, як у вікні результатів",
     "The primary's turns, as the results window shows "
     "them."},
    {"d1", "діаметр проводу первинної, мм", "The primary's wire diameter, mm."},
    {"mass", "маса осердя, г (null — невідома)", "The core's mass, g (null when it is not known)."},
};

constexpr ExitStatus kCalcExits[] = {
    {"0", "", "трансформатор розраховано", "The transformer calculation is done."},
    {"1", "", "розрахунок зупинено перевіркою", "A verdict or a test stopped the chain."},
    {"2", "", "помилка в полях (вікно помилки розрахунку)", "The calculation ended with its error box."},
    {"64", "",
     "неправильний виклик: невідомий параметр чи поле, неправильний аргумент, файл --batch\n"
     "чи --my-cores не читається, заголовок --batch неправильний",
     "A usage error: an unknown option or field, a malformed argument, a batch or own-cores file that cannot be "
     "read, a batch header that is wrong."},
    {"73", "",
     "--sheet, --plot чи --plot-curves не записано (трансформатор не розраховано, поле зупиняє\n"
     "аналіз, лампа не має моделі або файл не записується; що саме — у стандартному виводі помилок)",
     "\\fB\\-\\-sheet\\fR, \\fB\\-\\-plot\\fR or \\fB\\-\\-plot\\-curves\\fR was not written (the transformer was "
     "not calculated, a field stops the analysis, the tube has no model, or the file could not be written; "
     "standard error says which)."},
    {"74", "", "вивід не записується", "The output cannot be written."},
    {"73", "--spice",
     "список з'єднань SPICE не записано (немає трансформатора чи моделі лампи або файл не\n"
     "записується; чому — у стандартному виводі помилок), з --judge теж",
     "The SPICE netlist was not written (no transformer to export, no model of the tube, or the file could not be "
     "written; standard error says why), with \\fB\\-\\-judge\\fR too."},
    {"73", "--save-design", "файл проекту не записано (чому — у стандартному виводі помилок)",
     "The design file could not be written (standard error says why)."},
    {"0", "--batch", "усі рядки прочитано", "Every row could be read."},
    {"65", "--batch", "є рядки, які не вдалося прочитати (кожен названо, решту пораховано)",
     "Some rows could not be read (each is reported, and the others are still computed)."},
    {"0", "--cores", "знайдено осердя, яке підходить", "Some core fits."},
    {"1", "--cores", "жодне не підходить, або каскад не пройшов перевірку",
     "None fits, or the stage failed its "
     "check."},
    {"2", "--cores", "помилка в полях (Iz, Efficiency чи поле каскаду не число)",
     "A field is not what it must be (\\fBIz\\fR, \\fBEfficiency\\fR or a field of the stage is not a number)."},
    {"0", "--fit-tube", "модель підібрано (і збережено, якщо просили)", "The model was fitted (and kept, when asked)."},
    {"1", "--fit-tube", "підбір не зійшовся (файл точок не змінено)",
     "The fit did not converge (said on standard error; the points file is as it was)."},
    {"64", "--fit-tube",
     "неправильний виклик, файл, який не читається (його названо з причиною), чи ім'я\n"
     "--save-tube, якого не взяти",
     "A usage error, a file that cannot be read (named with its reason: no such file, a folder, not a regular file, "
     "over 1 MiB), or a \\fB\\-\\-save\\-tube\\fR name that cannot be taken."},
    {"65", "--fit-tube",
     "точок не підібрати: рядок, який не читається, замало точок, одна напруга сітки чи анода,\n"
     "менше чотирьох кривих для пентода (причина — у стандартному виводі помилок)",
     "The points cannot be fitted: a line that cannot be read (each named with its number), too few points, one grid "
     "or anode voltage, fewer than four curves for a pentode (the reason on standard error, and in the JSON)."},
    {"73", "--fit-tube", "модель підібрано, але вашу лампу не записано (чому — у стандартному виводі помилок)",
     "The model was fitted but the own tube could not be written (standard error says why)."},
    {"0", "--judge", "трансформатор оцінено (хоч які вердикти)",
     "The transformer was judged, whatever the "
     "verdicts."},
    {"2", "--judge", "числа, завеликі чи замалі для обчислення моделі (що саме — у стандартному виводі помилок)",
     "Figures too large or too small for the model's arithmetic stopped it (a core of 1e308 cm, \\fBM\\fR of "
     "1e\\-320; standard error says so)."},
    {"64", "--judge", "неправильний виклик або поле (його названо)",
     "A usage error, or a field that is not what it must be (it is named, for example \\fBполе N1 має бути цілим "
     "числом не менше 2\\fR)."},
};

constexpr Entry kCalcEnvironment[] = {
    kLocale,
    {"QT_QPA_PLATFORM", "\\fB\\-\\-sheet\\fR and \\fB\\-\\-plot\\fR draw without a display; the variable is set to "
                        "\\fBoffscreen\\fR for them unless it is set already."},
};

constexpr Entry kCalcFiles[] = {
    {"~/.local/share/valvorix/my-cores.csv", "The own cores of the windows, which \\fB\\-\\-my\\-cores\\fR can read."},
    {"~/.local/share/valvorix/my-tubes.csv",
     "The builder's own tubes in the program's data folder (\\fI$XDG_DATA_HOME/valvorix/\\fR when that is an "
     "absolute path), which \\fB\\-\\-my\\-tubes\\fR can name."},
    {"~/.local/share/valvorix/my-tubes.csv.bak",
     "A copy of an own-tubes file, which \\fB\\-\\-save\\-tube\\fR keeps beside it before it first writes anew a "
     "file with lines it could not read."},
};

// ---- valvorix-register-handbook ------------------------------------------------------------------

constexpr Usage kRegisterUsages[] = {
    {"", ""},
    {"--help | --version", "\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR"},
};

constexpr Option kRegisterOptions[] = {kHelp, kVersion};

constexpr OptionGroup kRegisterGroups[] = {
    {"Параметри:", "", "", kRegisterOptions},
};

constexpr ExitStatus kRegisterExits[] = {
    {"0", "", "довідник записано (або його вже записано для всіх користувачів); або виконано --help чи --version",
     "The handbook is recorded (or is recorded for every user already); or \\fB\\-\\-help\\fR or "
     "\\fB\\-\\-version\\fR was done."},
    {"1", "", "файл реєстру не прочитано чи не записано (чому — у стандартному виводі помилок)",
     "The registry file could not be read or written (standard error says why)."},
    {"64", "", "неправильний виклик: аргумент, якого команда не знає",
     "A usage error: an argument the command does not know."},
    {"74", "", "текст --help чи --version не вдалося вивести",
     "The text of \\fB\\-\\-help\\fR or "
     "\\fB\\-\\-version\\fR could not be written."},
};

constexpr Entry kRegisterEnvironment[] = {
    {"VALVORIX_REGISTRY", "The registry file to write, instead of the default one."},
    kConfigHome,
};

constexpr Entry kRegisterFiles[] = {
    {"/usr/share/valvorix/registry.reg",
     "The registry file of the machine, which records the packaged handbook for every user."},
    {"~/.config/valvorix/registry.reg", "The user's registry file, written only when it names another handbook "
                                        "folder."},
};

constexpr CommandLine kCommandLines[] = {
    {Program::Valvorix,
     "valvorix",
     "Розрахунок двотактного вихідного каскаду на лампах і його вихідного трансформатора (вікна програми).",
     kValvorixUsages,
     kValvorixGroups,
     {},
     "",
     "",
     kValvorixExits,
     kValvorixEnvironment,
     kValvorixFiles},
    {Program::Calc, "valvorix-calc",
     "Розрахунок, аналіз, підбір осердя й оцінка трансформатора без вікон, з виводом у JSON.", kCalcUsages, kCalcGroups,
     kCoresMembers, "THE CORES THAT \\-\\-cores PRINTS", "Що --cores виводить про кожне осердя:", kCalcExits,
     kCalcEnvironment, kCalcFiles},
    {Program::RegisterHandbook,
     "valvorix-register-handbook",
     "Записує встановлений довідник ламп у файл реєстру користувача, коли його не записано для всіх.",
     kRegisterUsages,
     kRegisterGroups,
     {},
     "",
     "",
     kRegisterExits,
     kRegisterEnvironment,
     kRegisterFiles},
};

} // namespace

const CommandLine &commandLine(Program program)
{
    for (const CommandLine &line : kCommandLines)
        if (line.program == program)
            return line;
    return kCommandLines[0];
}

std::string_view version()
{
    return VALVORIX_VERSION;
}

} // namespace manual
