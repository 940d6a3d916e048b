// SPDX-License-Identifier: GPL-3.0-or-later
// Command lines run against the built program: exit status, standard output and the error line.
// The expected texts and numbers come from hand calculations written beside each case
// (π, c0 = 299792458 m/s, Z0 = 120·π Ω).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tests/cli_run.h"
#include "testsupport/child_process.h"
#include "testsupport/environment.h"
#include "testsupport/temp_folder.h"
#include "text/ascii.h"
#include "text/utf8_path.h"

namespace zantrix::cli {
namespace {

const CliCase kCases[] = {
    // The built-in link: f = 1 GHz, Gt = Gr = 1, R = 10 m, Ptx = 20 W. S = 20/(4π·100) =
    // 15.915 mW/m², E = √6 = 2.449 V/m, H = E/Z0 = 6.497 mA/m, λ = 0.2998 m, Prx = λ²S/(4π) =
    // 113.829 µW; path loss 20·log10(4π·10/λ) = 52.448 dB; AF = 9.734/λ = 30.229 dB/m.
    {"DefaultLinkTable",
     {},
     0,
     {"Frequency  f    1.000 GHz\n", "TxGain     Gt   0.0 dBi\n", "Distance   R    10.000 m\n",
      "TxPow      Ptx  20.000 W\n", "RxPow      Prx  113.829 µW\n", "EField     E    2.449 V/m\n",
      "HField     H    6.497 mA/m\n", "PFlux      S    15.915 mW/m2\n", "299.792 mm\n",
      "47.713 mm\n", "20.000 W\n", "43.010 dBm\n", "12.195 W\n", "40.862 dBm\n", "52.448 dB\n",
      "30.229 dB/m\n", "32.47 1/m\n"},
     ""},
    // 2.4 GHz, 6 dBi, 3 dBi, 100 m, 100 mW: EIRP = 0.1·10^0.6 = 398.107 mW = 26 dBm;
    // S = 0.398107/(4π·10^4) = 3.168 µW/m²; E = √(S·Z0) = 34.559 mV/m; H = 91.670 µA/m;
    // λ = 0.1249135 m; Prx = 10^0.3·λ²·S/(4π) = 7.849 nW; loss 20·log10(4π·100/λ) = 80.052 dB;
    // AF = 9.734/(λ·√G): 31.834 dB/m (6 dBi), 34.834 dB/m (3 dBi).
    {"ForwardLink",
     {"f=2.4GHz", "Gt=6dBi", "Gr=3dBi", "R=100m", "Ptx=100mW"},
     0,
     {"2.400 GHz", "6.0 dBi", "3.0 dBi", "100.000 m", "100.000 mW", "7.849 nW", "34.559 mV/m",
      "91.670 µA/m", "3.168 µW/m2", "124.914 mm", "398.107 mW\n", "26.000 dBm\n", "80.052 dB",
      "31.834 dB/m", "34.834 dB/m"},
     ""},
    // 140 dBuV/m = 10 V/m at 3 m and 900 MHz: S = 100/Z0 = 265.258 mW/m²; Ptx = 4π·R²·S/Gt =
    // E²R²/(30·Gt) = 30 W = 44.771 dBm; H = 10/Z0 = 26.526 mA/m; λ = 0.33310 m,
    // Prx = λ²·S/(4π) = 2.342 mW.
    {"BackwardSolveFromDbuvPerMetre",
     {"f=900MHz", "R=3m", "E=140dBuV/m", "--unit", "Ptx=dBm", "--unit", "E=dBuV/m"},
     0,
     {"TxPow      Ptx  44.771 dBm\n", "EField     E    140.000 dBuV/m\n", "26.526 mA/m",
      "265.258 mW/m2", "2.342 mW"},
     ""},
    // The same link with the symbols and keys in other letter cases.
    {"NamesInAnyCase",
     {"FREQUENCY=900MHz", "r=3m", "efield=140dBuV/m", "--unit", "ptx=dBm"},
     0,
     {"44.771 dBm"},
     ""},
    // The settings file: 2.4 GHz shown in MHz, 6 dBi, 3 km shown in km, 0.5 W in dBm
    // (26.990 dBm); S = 0.5·10^0.6/(4π·9·10^6) = 17.600 nW/m², E = √(S·Z0) = 2.5759 mV/m =
    // 68.218 dBuV/m; Prx = λ²S/(4π) = -76.605 dBm.
    {"SettingsFileChoosesTheUnits",
     {"--settings", Fixture("Link.ini")},
     0,
     {"2400.000 MHz", "6.0 dBi", "3.000 km", "26.990 dBm", "-76.605 dBm", "68.218 dBuV/m"},
     ""},
    // A command-line input replaces the file's: R = 30 km gives E 20 dB lower, 48.218 dBuV/m.
    {"InputOverridesTheSettingsFile",
     {"--settings", Fixture("Link.ini"), "R=30km"},
     0,
     {"30.000 km", "48.218 dBuV/m"},
     ""},
    // The built-in link in other units, by hand: E = 2.4495 V/m is 20·log10(2.4495e6) = 127.782
    // dBuV/m; Prx = 113.829 µW = -9.437 dBm, plus the unit's 107 dB for 50 Ω = 97.563 dBuV/50.
    {"UnitOption",
     {"--unit", "E=dBuV/m", "--unit", "Prx=dBuV/50", "--unit", "H=µA/m"},
     0,
     {"127.782 dBuV/m", "97.563 dBuV/50", "6497.473 uA/m"},
     ""},
    // A linear sweep of f: the frequency column reads 1, 2, 3 MHz.
    {"TableSweep",
     {"--sweep", "f=1MHz:3MHz:3"},
     0,
     {"Frequency [Hz]", "PFlux [W/m2]", "1.000 M", "2.000 M", "3.000 M"},
     ""},
    {"Help",
     {"--help"},
     0,
     {"Usage:", "--sweep", "Distance   R    m, km", "EField     E    V/m, uV/m, dBuV/m", "table",
      "csv", "json", "Forward link", "Backward solve", "sweep"},
     ""},
    {"Version", {"--version"}, 0, {"zantrix-cli 1.0.0\n"}, ""},

    // RF exposure. ICNIRP 2020 public at 900 MHz, 10 dBi, 10 m, 50 W: S = 500/(4π·100) =
    // 0.397887 W/m², E = sqrt(500·30/100) = 12.247 V/m; limits 1.375·30 = 41.25 V/m and
    // 900/200 = 4.5 W/m²; index S/S_lim = 0.0884194, distance 10·sqrt(index) = 2.974 m, power
    // 50/index = 565.487 W. Every percent of a limit is in power terms: (12.247/41.25)² =
    // 8.815 %, beside the field ratio 29.691 %.
    {"ExposureIcnirpPublic",
     {"--exposure", "icnirp2020-public", "f=900MHz", "Gt=10dBi", "R=10m", "Ptx=50W"},
     0,
     {"ICNIRP 2020, general public\n", "Table 5", "12.247 V/m\n", "41.250 V/m\n", "8.815 %\n",
      "29.691 %\n", "397.887 mW/m2\n", "4.500 W/m2\n", "8.842 %\n", "0.08842\n",
      "Complies: 8.8 % of the limit\n", "2.974 m\n", "565.487 W\n"},
     ""},
    // FCC general population at 146 MHz, Gt = 3 (4.7712 dBi), 2 m, 100 W, 50 % duty, ground
    // reflection: S = 0.5·2.56·300/(4π·4) = 7.639 W/m², E = sqrt(384·30/4) = 53.666 V/m; limits
    // 27.5 V/m, 2 W/m²; index 3.81972 (S), distance 2·1.95441 = 3.909 m, power 26.180 W = 44.180
    // dBm.
    {"ExposureFccGeneralWithDutyAndReflection",
     {"--exposure", "fcc-general", "--duty", "50%", "--ground-reflection", "f=146MHz",
      "Gt=4.771212547196624dBi", "R=2m", "Ptx=100W", "--unit", "Ptx=dBm"},
     0,
     {"50 %\n", "yes (S × 2.56, E and H × 1.6)\n", "53.666 V/m\n", "27.500 V/m\n", "380.826 %\n",
      "195.148 %\n", "7.639 W/m2\n", "2.000 W/m2\n", "381.972 %\n", "Exceeds the limit: 382 %\n",
      "3.909 m\n", "44.180 dBm\n"},
     ""},
    // FCC occupational at 2 MHz and 5 m lies inside λ/(2π) = 23.857 m, and so does the
    // compliance distance 0.8921 m; 3.183 % complies and is cut down to 3.1 %.
    {"ExposureNearFieldWarning",
     {"--exposure", "fcc-occupational", "f=2MHz", "R=5m", "Ptx=10kW"},
     0,
     {"Complies: 3.1 % of the limit", "0.8921 m\n",
      "R lies in the reactive near field: this far-field estimate may understate the exposure.",
      "the compliance distance lies in the reactive near field"},
     ""},
    {"ExposureOutOfRange",
     {"--exposure", "icnirp2020-occupational", "f=50kHz"},
     0,
     {"2.449 V/m\n", "outside the range of ICNIRP 2020: 100 kHz to 300 GHz\n"},
     ""},
    // The sweep table adds three columns: the index, distance and power in the chosen units.
    // The built-in link (S = 15.915 mW/m², E = 2.449 V/m) at 1 MHz: E²/E_lim² with
    // 300/1^0.7 = 300 V/m gives 6.667e-05; at 100 MHz S/2 = 0.007958.
    {"ExposureSweepTable",
     {"--exposure", "icnirp2020-public", "--sweep", "f=1MHz:100MHz:2"},
     0,
     {"Exposure index  Compliance distance  Largest complying power\n", "6.667e-05", "0.007958"},
     ""},

    // Link budget. 2.4 GHz, 6 dBi and 3 dBi, 1 km, 100 mW, feeders 2 dB and 1 dB, 3 dB further:
    // input power 20 − 2 + 6 − 100.052 − 3 + 3 − 1 = −77.052 dBm; a 1 MHz receiver of NF 3 dB has
    // the noise floor −173.975 + 60 + 3 = −110.975 dBm, with SNR 10 dB the sensitivity
    // −100.975 dBm and the margin 23.923 dB, so the greatest range is 1 km·10^(23.923/20) =
    // 15709.377 m. The Fresnel zone at mid-path: sqrt(0.124914·250) = 5.588 m.
    {"LinkBudget",
     {"f=2.4GHz", "Gt=6dBi", "Gr=3dBi", "R=1km", "Ptx=100mW", "--receiver",
      "B=1MHz,NF=3dB,SNR=10dB", "--tx-loss", "2dB", "--rx-loss", "1", "--extra-loss", "3 dB"},
     0,
     {"24.000 dBm\n", "-77.052 dBm\n", "-110.975 dBm\n", "-100.975 dBm\n", "23.923 dB\n",
      "15709.377 m\n", "5.588 m\n"},
     ""},
    // 25 kHz, NF 5 dB, SNR 12 dB: −173.975 + 43.979 + 5 + 12 = −112.996 dBm.
    {"LinkBudgetNarrowReceiver",
     {"--receiver", "b=25kHz,nf=5dB,snr=12dB"},
     0,
     {"-124.996 dBm\n", "-112.996 dBm\n"},
     ""},
    {"LinkBudgetSweepTable",
     {"--sensitivity", "-100dBm", "--sweep", "R=10m:20m:2"},
     0,
     {"Margin  Greatest range (margin 0 dB)\n", "90.563 dB"},
     ""},
    {"BudgetReceiverAndSensitivity",
     {"--receiver", "B=25kHz", "--sensitivity", "-110dBm"},
     2,
     {},
     "--sensitivity -110dBm: give either --receiver or --sensitivity, not both"},
    {"BudgetBandwidthZero",
     {"--receiver", "B=0Hz,NF=5dB"},
     2,
     {},
     "--receiver B=0Hz,NF=5dB: Check numeric value, must be > 0!"},
    {"BudgetUnknownPart", {"--receiver", "BW=25kHz"}, 2, {}, "unknown part \"BW\""},
    {"BudgetFresnelPointOutsideThePath",
     {"--sensitivity", "-100dBm", "--fresnel-at", "20m"},
     2,
     {},
     "--fresnel-at 20m: the Fresnel point must lie strictly between the transmitter and the "
     "receiver: 0 < d1 < R"},
    {"BudgetNoiseFigureNotANumber", {"--receiver", "NF=low"}, 2, {}, "\"low\" is not a number"},

    // Emissions. The chain of the fixture is flat from 30 MHz to 6 GHz: AF 12 dB/m, cable 3 dB,
    // attenuator 6 dB, amplifier 20 dB, a correction of 12 + 3 + 6 − 20 = +1 dB, so the field is
    // the reading and 1 dB. CISPR 32 class B at 3 m: 100 MHz QP 36 dBuV/m against 40 (margin
    // 4 dB), 300 MHz QP 46 against 47 (1 dB), 1.5 GHz AV 53 against 50 (−3 dB, fails).
    {"EmissionTable",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/readings.csv"),
      "--limit", "cispr32-b", "--distance", "3m"},
     0,
     {"100.000 MHz  35.000 dBuV    1.000 dB  36.000 dBuV/m   63.096 µV/m  40.000 dBuV/m   4.000 dB"
      "     pass  quasi-peak          0.000 dB  readings.csv\n",
      "-3.000 dB     fail     average          0.000 dB  readings.csv\n",
      "Worst margin           -3.000 dB\n", "Worst frequency        1.500 GHz\n",
      "Passed                 2\n", "Failed                 1\n", "Verdict                fail\n"},
     ""},
    {"EmissionCsv",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35dBuV", "--reading",
      "300MHz=-62dBm", "--limit", "cispr32-b", "--distance", "3m", "--format", "csv"},
     0,
     {"Frequency [Hz],Level [dBuV],Correction [dB],Field [dBuV/m],Field [uV/m],Limit [dBuV/m],"
      "Margin [dB],Verdict,Detector,Limit conversion [dB],Scan\n"
      "100000000,35,1,36,63.0957344480193,40,4,pass,quasi-peak,0,\n",
      // −62 dBm is 44.990 dBuV (+ 10·log10(50) + 90).
      "300000000,44.98970004336,1,45.98970004336,"},
     ""},
    // Measured at 5 m, the limits come from the 3 m table less 20·log10(5/3) = 4.437 dB.
    {"EmissionConvertedDistance",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit",
      "cispr32-b", "--distance", "5m"},
     0,
     {"35.563 dBuV/m", "-4.437 dB\n",
      "the limit at 100.000 MHz converted from the 3.000 m table by 20·log10(3/5) = -4.437 dB"},
     ""},
    {"EmissionFailOnExceed",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/readings.csv"),
      "--limit", "cispr32-b", "--distance", "3m", "--format", "csv", "--fail-on-exceed"},
     4,
     {"1500000000,52,1,53,446.683592150963,50,-3,fail,average,0,readings.csv\n"},
     ""},
    {"EmissionUnknownLimit",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit",
      "cispr22", "--distance", "3m"},
     2,
     {},
     "--limit cispr22: unknown limit (limits: cispr32-b, cispr32-a, fcc15-b, fcc15-a, "
     "cispr32-b-far, cispr32-a-far, cispr32-mains-b, cispr32-mains-a, fcc15-107-b, fcc15-107-a)"},
    {"EmissionUnreadableReadingsLine",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings",
      Fixture("emc/bad_readings.csv"), "--limit", "cispr32-b", "--distance", "3m"},
     2,
     {},
     "bad_readings.csv:3:"},
    // A reading outside the chain is written as not evaluated and the others are evaluated on;
    // the status is 3, and the error names the reading.
    {"EmissionOutsideTheChain",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "10MHz=35", "--reading",
      "100MHz=35", "--limit", "cispr32-b", "--distance", "3m", "--format", "csv"},
     3,
     {"10000000,35,,,,,,not evaluated,band's own,,\n",
      "100000000,35,1,36,63.0957344480193,40,4,pass,quasi-peak,0,\n"},
     "emission: 1 of 2 readings not evaluated; the first: 10 MHz is outside the range of antenna "
     "factor af.csv: 30 MHz to 6 GHz"},
    // Two scans merged by maximum, each reading naming its scan: the fixture's readings and a
    // receiver's export of two traces (peak, 30 MHz to 1 GHz in dBµV with a decimal comma, and
    // average in dBm), whose average reading at 1 GHz, −90 dBm = 16.990 dBµV, stands beside the
    // peak one of 20 dBµV. Its average reading at 30 MHz has no limit (CISPR 32 sets an average
    // one from 1 GHz): written as not evaluated, the status 3.
    {"EmissionScansMerged",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/readings.csv"),
      "--readings", Fixture("emc/receiver_two_traces.dat"), "--limit", "cispr32-b", "--distance",
      "3m", "--format", "csv"},
     3,
     {"\n30000000,12.5,1,13.5,4.73151258961481,40,26.5,pass,peak,0,receiver_two_traces.dat:Trace "
      "1\n",
      "\n30000000,11.48970004336,,,,,,not evaluated,average,,receiver_two_traces.dat:Trace 2\n",
      "\n100000000,35,1,36,63.0957344480193,40,4,pass,quasi-peak,0,readings.csv\n",
      "\n1000000000,16.98970004336,1,17.98970004336,7.93386857653367,50,32.01029995664,pass,"
      "average,0,receiver_two_traces.dat:Trace 2\n"},
     "emission: 1 of 9 readings not evaluated; the first: 30 MHz is outside the range of the "
     "average limit of CISPR 32 class B: 1 GHz to 6 GHz"},
    // The suspects of the peak search instead of every reading: the peak reading at 110 MHz, 5 dB
    // over the quasi-peak limit (to be checked), then 140 MHz (1 dB under it), then 1.5 GHz, over
    // the average limit and so to be checked, though 17 dB under the peak one. The summary counts
    // every reading.
    {"EmissionPeaks",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/peaks.csv"),
      "--limit", "cispr32-b", "--distance", "3m", "--peaks", "--format", "csv"},
     0,
     {"Scan\n110000000,44,1,45,177.827941003892,40,-5,check,peak,0,peaks.csv\n"
      "140000000,38,1,39,89.1250938133745,40,1,pass,peak,0,peaks.csv\n"
      "1500000000,52,1,53,446.683592150963,70,17,check,peak,0,peaks.csv\n"},
     ""},
    // The suspects of the peak search instead of every reading: the peak of 52 dBuV at 1.5 GHz,
    // 3 dB over its limit, listed first; the summary counts every reading.
    {"EmissionPeaksAsJson",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/peaks.csv"),
      "--limit", "cispr32-b", "--distance", "3m", "--peaks", "--format", "json", "--max-peaks",
      "1"},
     0,
     {"{\n  \"peaks\": [\n    {\n      \"frequency_Hz\": 110000000.0,", "\"verdict\": \"check\",",
      "\"peakSearch\": \"excursion 6.000 dB, acceptance 6.000 dB, at most 1 suspects\"",
      "\"suspects\": 1,", "\"readings\": 8,", "\"checked\": 2,"},
     ""},
    {"EmissionPeakOptionsWithoutPeaks",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/peaks.csv"),
      "--limit", "cispr32-b", "--distance", "3m", "--excursion", "3"},
     2,
     {},
     "--excursion, --acceptance and --max-peaks set the peak search of --peaks"},
    {"EmissionBareColumnsNeedTheirUnit",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/bare_dbm.txt"),
      "--limit", "cispr32-b", "--distance", "3m"},
     2,
     {},
     "bare_dbm.txt:1: the file has no header that names its level unit: give its level unit "
     "with --level-unit dBm, dBuV or dBmV"},
    {"EmissionBareColumnsInDbm",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/bare_dbm.txt"),
      "--level-unit", "dBm", "--limit", "cispr32-b", "--distance", "3m", "--format", "csv"},
     0,
     {"100000000,46.98970004336,"},
     ""},
    // A limit of the user's own, from limit_line.csv: quasi-peak 50 dBuV/m at 30 MHz falling
    // linearly in log f to 40 at 100 MHz, a step down to 35 there, on to 1 GHz, at 3 m. At
    // 50 MHz 50 − 10·log(50/30)/log(100/30) = 45.757 dBuV/m against the field 44 + 1 = 45; at
    // the step the lower 35 against 36, which fails.
    {"EmissionLimitFile",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "50MHz=44", "--reading",
      "100MHz=35", "--limit-file", Fixture("emc/limit_line.csv"), "--distance", "3m"},
     0,
     {" 50.000 MHz  44.000 dBuV    1.000 dB  45.000 dBuV/m  177.828 µV/m  45.757 dBuV/m   0.757 dB"
      "     pass  quasi-peak",
      "100.000 MHz  35.000 dBuV    1.000 dB  36.000 dBuV/m   63.096 µV/m  35.000 dBuV/m  -1.000 dB"
      "     fail  quasi-peak",
      "Limit                  Example product limit, class 2\n",
      "each band's own (quasi-peak where the limit line sets one, else average, else peak)\n"},
     ""},
    {"EmissionLimitFileAsCsv",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "50MHz=44", "--limit-file",
      Fixture("emc/limit_line.csv"), "--distance", "3m", "--format", "csv"},
     0,
     {"\n50000000,44,1,45,177.827941003892,45.757166424934,0.757166424934,pass,quasi-peak,0,"
      "\n"},
     ""},
    {"EmissionLimitAndLimitFile",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit",
      "cispr32-b", "--limit-file", Fixture("emc/limit_line.csv"), "--distance", "3m"},
     2,
     {},
     "emission: give either --limit LIMIT or --limit-file FILE, not both"},
    {"EmissionNoLimit",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--distance",
      "3m"},
     2,
     {},
     "emission: give either --limit LIMIT or --limit-file FILE\n"},
    {"EmissionRadiatedLimitFileWithoutDistance",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit-file",
      Fixture("emc/limit_line.csv")},
     2,
     {},
     "emission: Example product limit, class 2 is a radiated limit: give the measuring distance "
     "with --distance"},
    {"EmissionConductedLimitFileWithDistance",
     {"emission", "--chain", Fixture("emc/conducted_chain.json"), "--reading", "30MHz=35",
      "--limit-file", Fixture("emc/limit_mains.csv"), "--distance", "3m"},
     2,
     {},
     "--distance 3m: Mains port, product class 2 is a conducted limit, of voltages at a port: it "
     "has no measuring distance"},
    {"EmissionConductedLimitFile",
     {"emission", "--chain", Fixture("emc/conducted_chain.json"), "--reading", "30MHz=35",
      "--limit-file", Fixture("emc/limit_mains.csv")},
     0,
     {"Limit                  Mains port, product class 2\n"},
     ""},
    {"EmissionLimitFileRefused",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit-file",
      Fixture("emc/bad_limit.csv"), "--distance", "10m"},
     2,
     {},
     "bad_limit.csv:9: a step at the last frequency of the quasi-peak limit (1 GHz): a step needs "
     "a segment on each side"},
    // A conducted scan at the AC mains port through a LISN (0.5 dB), a transient limiter (10 dB)
    // and 0.5 dB of cable: the voltage at the LISN's port is the reading and 11 dB. Readings that
    // name no detector are peak readings held to both limits: at 250 kHz 56.5 dBµV is over the
    // average limit of 56 − 10·log(250/150)/log(500/150) = 51.757 dBµV and under the
    // quasi-peak 61.757, to be checked with its margin against the lower one.
    {"EmissionConducted",
     {"emission", "--chain", Fixture("emc/conducted_chain.json"), "--readings",
      Fixture("emc/mains.csv"), "--limit", "cispr32-mains-b", "--format", "csv"},
     0,
     {"Frequency [Hz],Level [dBuV],Correction [dB],Voltage [dBuV],Voltage [uV],Limit [dBuV],"
      "Margin [dB],Verdict,Detector,Limit conversion [dB],Scan\n"
      "150000,45,11,56,630.957344480193,56,0,pass,peak,0,mains.csv\n"
      "250000,45.5,11,56.5,668.343917568615,51.757166424934,-4.742833575066,check,peak,0,"
      "mains.csv\n"},
     ""},
    {"EmissionConductedWithADistance",
     {"emission", "--chain", Fixture("emc/conducted_chain.json"), "--readings",
      Fixture("emc/mains.csv"), "--limit", "cispr32-mains-b", "--distance", "3m"},
     2,
     {},
     "--distance 3m: CISPR 32 class B, AC mains port is a conducted limit, of voltages at a port: "
     "it has no measuring distance"},
    {"EmissionConductedThroughAnAntenna",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/mains.csv"),
      "--limit", "fcc15-107-a"},
     2,
     {},
     "chain.json: element 1, antenna factor af.csv, is an antenna: a conducted limit measures "
     "the voltage at a LISN's port, through no antenna"},
    {"EmissionRadiatedWithoutADistance",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", Fixture("emc/readings.csv"),
      "--limit", "cispr32-b-far"},
     2,
     {},
     "emission: CISPR 32 class B, fully anechoic room is a radiated limit: give the measuring "
     "distance with --distance"},
    // A distance no site has, a level no receiver reads, and a file that never ends are usage
    // errors that name the input and its range.
    {"EmissionDistanceOfMegametres",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit",
      "cispr32-b", "--distance", "3M"},
     2,
     {},
     "--distance 3M: the measuring distance is 1 m to 100 m, not 3e+06 m"},
    {"EmissionDistanceOfAMillimetre",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit",
      "cispr32-b", "--distance", "0.001m"},
     2,
     {},
     "--distance 0.001m: the measuring distance is 1 m to 100 m, not 0.001 m"},
    {"EmissionLevelBeyondAnyReceiver",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=1e5", "--limit",
      "cispr32-b", "--distance", "3m"},
     2,
     {},
     "--reading 100MHz=1e5: the level is -200 dBuV to 200 dBuV, not 1e+05 dBuV"},
    {"EmissionReadingsFromADevice",
     {"emission", "--chain", Fixture("emc/chain.json"), "--readings", "/dev/zero", "--limit",
      "cispr32-b", "--distance", "3m"},
     2,
     {},
     "/dev/zero: is not a regular file (a device, pipe or socket is not read)"},
    // A report that cannot be written (its folder does not exist) is a failure to write, and
    // nothing else is written: no answer that looks whole without its report.
    {"EmissionReportInAFolderThatDoesNotExist",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit",
      "cispr32-b", "--distance", "3m", "--report", "/nonexistent-zantrix/report.html"},
     1,
     {},
     "emission: cannot write the report /nonexistent-zantrix/report.html: No such file or "
     "directory"},
    {"EmissionTitleWithoutAReport",
     {"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35", "--limit",
      "cispr32-b", "--distance", "3m", "--note", "a note"},
     2,
     {},
     "emission: --title and --note head the report of --report"},
    {"EmissionWithALinkOption",
     {"f=1GHz", "emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35",
      "--limit", "cispr32-b", "--distance", "3m"},
     2,
     {},
     ""},

    // Immunity. 10 V/m at 3 m, 6 dBi, 2 dB cable: (10·3)²/(30·3.981)·1.585 = 11.943 W CW, and
    // with 80 % AM ×3.24 = 38.696 W; 80 MHz to 1 GHz in 1 % steps is 255 frequencies, at 1 s and
    // 8 positions 2040 s = 0:34:00.
    {"ImmunityTable",
     {"immunity", "--level", "10V/m", "--gain", "6dBi", "--cable", "2dB", "--band", "80MHz:1GHz",
      "--amplifier", "50W"},
     0,
     {"38.696 W", "18.000 V/m\n", "255\n", "0:34:00\n", "the amplifier covers the band\n"},
     ""},
    // A gain table: 4 dBi at 80 MHz to 8 dBi at 1 GHz, 4.882 dBi at 282.843 MHz (linear in f).
    {"ImmunityCsvWithAGainTable",
     {"immunity", "--level", "10V/m", "--cw", "--gain-table", Fixture("emc/gain.csv"), "--band",
      "80MHz:1GHz", "--points", "3", "--format", "csv"},
     0,
     {"Frequency [Hz],Gain [dBi],Loss [dB],Required power [W],Required power [dBm],Rated power "
      "[W],Headroom [dB],Verdict,Not evaluated,Near field\n80000000,4,0,11.9432151166049",
      // No rating: no rated power, no headroom, no verdict; evaluated, outside the near field.
      ",,,,no\n"},
     ""},
    {"ImmunityFailOnShort",
     {"immunity", "--level", "10V/m", "--gain", "6dBi", "--cable", "2dB", "--band", "80MHz:1GHz",
      "--amplifier", "30W", "--format", "csv", "--fail-on-short"},
     4,
     {",30,-1.105450102066,short,,no\n"},
     ""},
    {"ImmunityLevelZero",
     {"immunity", "--level", "0V/m", "--gain", "6dBi", "--band", "80MHz:1GHz"},
     2,
     {},
     "--level 0V/m: Check numeric value, must be > 0!"},
    {"ImmunityDepthAboveAHundred",
     {"immunity", "--level", "10V/m", "--am", "120%", "--gain", "6dBi", "--band", "80MHz:1GHz"},
     2,
     {},
     "--am 120%: the modulation depth is 0 to 100 %, not 120 %"},
    {"ImmunityStopBelowStart",
     {"immunity", "--level", "10V/m", "--gain", "6dBi", "--band", "1GHz:80MHz"},
     2,
     {},
     "--band 1GHz:80MHz: the stop frequency 80 MHz lies below the start 1 GHz"},
    {"ImmunityGainAndGainTable",
     {"immunity", "--level", "10V/m", "--gain", "6dBi", "--gain-table", Fixture("emc/gain.csv"),
      "--band", "80MHz:1GHz"},
     2,
     {},
     "give either --gain or --gain-table, not both"},

    // Usage errors: status 2, one line naming the argument.
    {"ExposureUnknownStandard",
     {"--exposure", "icnirp"},
     2,
     {},
     "--exposure icnirp: unknown standard (standards: icnirp2020-public, icnirp2020-occupational, "
     "fcc-general, fcc-occupational)"},
    {"DutyWithoutExposure", {"--duty", "50"}, 2, {}, "--duty 50: needs --exposure"},
    {"ReflectionWithoutExposure", {"--ground-reflection"}, 2, {}, "--ground-reflection: needs"},
    {"DutyZero",
     {"--exposure", "fcc-general", "--duty", "0"},
     2,
     {},
     "--duty 0: the duty cycle must be above 0 % and at most 100 %"},
    {"DutyAboveAHundred", {"--exposure", "fcc-general", "--duty", "100.5"}, 2, {}, "at most 100 %"},
    {"DutyNotANumber",
     {"--exposure", "fcc-general", "--duty", "half"},
     2,
     {},
     "--duty half: not a number"},
    {"UnknownQuantity", {"X=3"}, 2, {}, "X=3: unknown quantity \"X\""},
    {"NoEqualsSign", {"3GHz"}, 2, {}, "3GHz: expected Q=VALUE"},
    {"UnknownUnitListsTheUnits",
     {"R=3ft"},
     2,
     {},
     "R=3ft: unknown unit \"ft\" for Distance (units: m, km)"},
    {"UnknownOutputUnit",
     {"--unit", "E=dBV/m"},
     2,
     {},
     "--unit E=dBV/m: unknown unit \"dBV/m\" for EField (units: V/m, uV/m, dBuV/m)"},
    {"UnknownOption", {"--bogus"}, 2, {}, "--bogus"},
    {"UnknownFormat",
     {"--format", "xml"},
     2,
     {},
     "--format xml: unknown format (formats: table, csv, json)"},
    {"UnreadableValue", {"f=abc"}, 2, {}, "f=abc: not a number"},
    {"PrefixBeforeDecibels",
     {"Ptx=3kdBm"},
     2,
     {},
     "Ptx=3kdBm: prefix \"k\" before the decibel unit"},
    {"RefusedValue", {"R=0"}, 2, {}, "R=0: Check numeric value, must be > 0!"},
    // A value that leaves the double range while it is read is unreadable, not a calculation.
    {"PrefixOverflowsWhileRead",
     {"f=1e308k"},
     2,
     {},
     "f=1e308k: the value 1e308k is beyond the range of a double"},
    {"UnitOverflowsWhileRead",
     {"--format", "json", "f=1e300GHz"},
     2,
     {},
     "f=1e300GHz: the value 1e300GHz is beyond the range of a double"},
    {"LevelOverflowsWhileRead", {"Gt=4000dBi"}, 2, {}, "Gt=4000dBi: the value 4000dBi is beyond"},
    {"SweepEndOverflowsWhileRead",
     {"--sweep", "R=1:1e308k:3"},
     2,
     {},
     "--sweep R=1:1e308k:3: the value 1e308k is beyond the range of a double"},
    {"RefusedFrequency", {"f=-1GHz"}, 2, {}, "f=-1GHz: Check numeric value, must be > 0!"},
    // 10^-403 W underflows to 0 W: refused in every format, before anything is written.
    {"PowerLevelUnderflowingToZeroTable",
     {"Ptx=-4000dBm"},
     2,
     {},
     "Ptx=-4000dBm: Check numeric value, must be > 0!"},
    {"PowerLevelUnderflowingToZeroCsv",
     {"--format", "csv", "Ptx=-4000dBm"},
     2,
     {},
     "Ptx=-4000dBm: Check numeric value, must be > 0!"},
    {"PowerLevelUnderflowingToZeroJson",
     {"--format", "json", "Ptx=-4000dBm"},
     2,
     {},
     "Ptx=-4000dBm: Check numeric value, must be > 0!"},
    {"FieldLevelUnderflowingToZero",
     {"E=-7000dBuV/m"},
     2,
     {},
     "E=-7000dBuV/m: Check numeric value, must be > 0!"},
    {"SweepEndUnderflowingToZero",
     {"--sweep", "Ptx=-4000dBm:1W:3"},
     2,
     {},
     "--sweep Ptx=-4000dBm:1W:3: Check numeric value, must be > 0!"},
    {"TwoTargets", {"E=1", "H=1m"}, 2, {}, "H=1m: only one of Prx, E, H, S"},
    {"PowerWithATarget", {"Ptx=1", "E=1"}, 2, {}, "Ptx=1: Ptx cannot be given with a target"},
    {"GivenTwice", {"R=1", "Distance=2"}, 2, {}, "Distance=2: Distance is already given by R=1"},
    {"SweepTooFewPoints", {"--sweep", "R=1:10:1"}, 2, {}, "--sweep R=1:10:1: POINTS must be"},
    {"SweepTooManyPoints", {"--sweep", "R=1:10:10000001"}, 2, {}, "POINTS must be"},
    {"SweepOfATarget", {"--sweep", "E=1:2:3"}, 2, {}, "only an input"},
    {"SweepBadForm", {"--sweep", "R=1:10:5:lin"}, 2, {}, "expected Q=FROM:TO:POINTS"},
    {"SweepOfAGivenInput", {"--sweep", "R=1:10:5", "R=3"}, 2, {}, "also given by R=3"},
    {"SweepOfPowerWithATarget", {"--sweep", "Ptx=1:10:5", "E=1"}, 2, {}, "Ptx cannot be swept"},
    {"MissingSettingsFile", {"--settings", "/nonexistent/Settings.ini"}, 2, {}, "cannot read"},
    // A file in which no line is a setting is no settings file: refused rather than run on the
    // built-in link.
    {"NotASettingsFile",
     {"--settings", Fixture("Notes.txt")},
     2,
     {},
     "Notes.txt: not a settings file: none of its first 14 lines is a setting"},
    {"UnitGivenTwice",
     {"--unit", "R=km", "--unit", "Distance=m"},
     2,
     {},
     "--unit Distance=m: the unit of Distance is already given by --unit R=km"},
    {"SettingsFolder", {"--settings", "@fixtures"}, 2, {}, "cannot read"},
    {"RefusedValueFromTheSettingsFile",
     {"--settings", Fixture("ZeroFrequency.ini")},
     2,
     {},
     "Frequency: Check numeric value, must be > 0!"},

    // Propagation: every part of --atmosphere is required and named when missing, repeated or
    // unknown; --rain needs R; a value out of a method's range names that range.
    {"AtmosphereMissingPart",
     {"f=23GHz", "--atmosphere", "p=1013.25,T=288.15"},
     2,
     {},
     "--atmosphere p=1013.25,T=288.15: the part \"rho\" is missing"},
    {"AtmosphereRepeatedPart",
     {"f=23GHz", "--atmosphere", "P=1013hPa,T=288K,T=290K,rho=7.5"},
     2,
     {},
     "the part \"T\" is given twice"},
    {"AtmosphereUnknownPart",
     {"f=23GHz", "--atmosphere", "p=1013,T=288,RHO=7.5"},
     2,
     {},
     "unknown part \"RHO\" (parts: p, P, T, rho, altitude)"},
    {"AtmosphereBothPressures",
     {"f=23GHz", "--atmosphere", "p=1013,P=1020,T=288,rho=7.5"},
     2,
     {},
     "not both"},
    {"AtmosphereAltitudeWithOthers",
     {"f=23GHz", "--atmosphere", "altitude=1km,T=288"},
     2,
     {},
     "altitude takes no other part"},
    {"AtmosphereAltitudeOutOfRange",
     {"f=23GHz", "--atmosphere", "altitude=101km"},
     2,
     {},
     "--atmosphere altitude=101km: the altitude must be from 0 km to 100 km"},
    {"AtmosphereNoNumber",
     {"f=23GHz", "--atmosphere", "p=high,T=288,rho=7.5"},
     2,
     {},
     "--atmosphere p=high,T=288,rho=7.5: "},
    {"AtmosphereZeroTemperature",
     {"f=23GHz", "--atmosphere", "p=1013,T=0,rho=7.5"},
     2,
     {},
     "the temperature must be a finite number of K above 0"},
    {"RainMissingRate", {"f=23GHz", "--rain", "p=0.1"}, 2, {}, "the part \"R\" is missing"},
    {"RainTimeOutOfRange",
     {"f=23GHz", "--rain", "R=42,p=5%"},
     2,
     {},
     "--rain R=42,p=5%: the time percentage must be from 0.001 % to 1 %"},
    {"RainUnknownPart", {"f=23GHz", "--rain", "R=42,q=1"}, 2, {}, "unknown part \"Q\""},
    // The standard air at 23 GHz over 10 km: γ = 0.195143 dB/km (γw 0.181566 at the line of
    // 22.235 GHz), 1.951 dB; 42 mm/h, vertical: k = kV = 0.128363, α = αV = 0.962997,
    // γR = 0.128363·42^0.962997 = 4.69488 dB/km and 28.261 dB for 0.01 %.
    {"PropagationTable",
     {"f=23GHz", "R=10km", "--atmosphere", "standard", "--rain", "R=42,tilt=90"},
     0,
     {"Total pressure                      P   1013.25 hPa\n",
      "Specific attenuation, gases         \u03B3   0.195143 dB/km\n",
      "Gaseous path loss                   Ag  1.951 dB\n",
      "Rain coefficient k                  k   0.128363\n",
      "Rain path loss                      Ap  28.261 dB\n",
      "Availability                            99.99 %\n"},
     ""},

    // Calculation failures: status 3 with the failure's text. 3000 dBi is a gain of 10^300;
    // times 10^300 W it leaves the double range. At R = 10^-300 m the sphere 4·π·R² underflows
    // to 0, and S divides by it.
    {"Overflow", {"Gt=3000dBi", "Ptx=1e300"}, 3, {}, "zantrix-cli: Overflow"},
    {"DivisionByZero", {"R=1e-300"}, 3, {}, "zantrix-cli: Division by zero"},
    // The last point of the sweep overflows: nothing of the first points is written.
    {"SweepFailsLate",
     {"--format", "csv", "--sweep", "Ptx=1:1e300:3:log", "Gt=3000dBi"},
     3,
     {},
     "Overflow"},
};

// The command lines of the formats' tests below the table.
using Args = std::vector<std::string>;
const Args kLogSweepCsv{"--format", "csv", "--sweep", "R=1m:10km:41:log", "f=868MHz", "Ptx=25mW"};
const Args kForwardCsv{"--format", "csv", "f=2.4GHz", "Gt=6dBi", "R=100m", "Ptx=100mW"};
const Args kForwardJson{"--format", "json", "f=2.4GHz", "Gt=6dBi", "R=100m", "Ptx=100mW"};
const Args kJsonPoint{"--format", "json", "--unit", "Ptx=dBm", "--unit", "Gt=dBi"};
const Args kJsonSweep{"--format", "json", "--sweep", "f=1MHz:100MHz:3:log"};
const Args kExposureCsv{"--format",          "csv",     "--exposure",
                        "icnirp2020-public", "--sweep", "f=50kHz:1GHz:2"};
const Args kExposureJson{"--format",
                         "json",
                         "--exposure",
                         "fcc-general",
                         "--duty",
                         "50",
                         "--ground-reflection",
                         "--sweep",
                         "f=50kHz:146MHz:2",
                         "Gt=4.771212547196624dBi",
                         "R=2m",
                         "Ptx=100W"};

class CommandLines : public ::testing::TestWithParam<CliCase> {};

TEST_P(CommandLines, StatusOutputAndError) {
    ExpectCliCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cli, CommandLines, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A settings file with some unreadable lines runs on what it has, and names each line it
// ignored: line 3 (RxGain) is "abc", line 14 (the unit of PFlux) is missing.
TEST(Cli, PartlyReadableSettingsNameTheirLines) {
    const Outcome outcome = RunCli({"--settings", Fixture("PartlyReadable.ini")});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("2400.000 MHz"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("PartlyReadable.ini: line 3 (RxGain) is not a number, ignored\n"),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("line 14 (unit of PFlux) names no unit, ignored\n"),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 2) << outcome.err;
}

// A full disk: the answer cannot be written, status 1 with one line saying so.
TEST(Cli, FullDiskIsAnOutputFailure) {
    const zantrix::testing::TempFolder folder;
    const std::string errPath = (folder / "err").string();
    const int status = zantrix::testing::InChild([&] {
        const int out = open("/dev/full", O_WRONLY);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::string program = ZANTRIX_CLI_PATH;
        std::string format = "--format", csv = "csv", sweep = "--sweep", range = "R=1:1000:1000000";
        char* argv[] = {program.data(), format.data(), csv.data(),
                        sweep.data(),   range.data(),  nullptr};
        execv(argv[0], argv);
        return 127;
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(zantrix::testing::ReadBytes(errPath), "zantrix-cli: cannot write the answer\n");
}

// A limit read with --limit-file is traced in the report as the chain's files are: the file's
// name and the SHA-256 of its bytes (sha256sum of the fixture).
TEST(Cli, EmissionReportNamesTheLimitFile) {
    const zantrix::testing::TempFolder folder;
    const std::string report = Utf8Text(folder / "report.html");
    const Outcome outcome = RunCli({"emission", "--chain", Fixture("emc/chain.json"), "--reading",
                                    "50MHz=44", "--limit-file", Fixture("emc/limit_line.csv"),
                                    "--distance", "3m", "--report", report});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string html = zantrix::testing::ReadBytes(folder / "report.html");
    EXPECT_NE(
        html.find("<tr><th>Limit</th><td>Example product limit, class 2</td></tr>\n"
                  "<tr><th>Source</th><td>limit-line file Example product limit, class 2 "
                  "(limit_line.csv)</td></tr>\n"
                  "<tr><th>Limit-line file</th><td>limit_line.csv</td></tr>\n"
                  "<tr><th>SHA-256</th><td>"
                  "b225c9666fecc02776bbe032af0ca3420958d72338b7edf36e167ddad8b6dd42</td></tr>"),
        std::string::npos)
        << html;
}

// A report that cannot be replaced (a folder stands at its path) ends the command with status 1,
// the file and the reason; nothing is written beside it, and no answer is written either.
TEST(Cli, EmissionReportThatCannotBeWrittenLeavesNoFile) {
    const zantrix::testing::TempFolder folder;
    std::filesystem::create_directory(folder / "report.html");
    const std::string report = Utf8Text(folder / "report.html");
    const Outcome outcome =
        RunCli({"emission", "--chain", Fixture("emc/chain.json"), "--reading", "100MHz=35",
                "--limit", "cispr32-b", "--distance", "3m", "--report", report});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "zantrix-cli: emission: cannot write the report " + report + ": Is a directory\n");
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        left.push_back(entry.path());
    }
    EXPECT_EQ(left, std::vector<std::filesystem::path>{folder / "report.html"});
}

// --report writes the test report beside the answer, which it leaves as it is; the report is
// dated by SOURCE_DATE_EPOCH, and a value of it that is no instant writes nothing at all.
TEST(Cli, EmissionReportBesideTheAnswer) {
    const zantrix::testing::TempFolder folder;
    const std::string report = Utf8Text(folder / "report.html");
    const std::vector<std::string> emission = {"emission",
                                               "--chain",
                                               Fixture("emc/chain.json"),
                                               "--readings",
                                               Fixture("emc/peaks.csv"),
                                               "--limit",
                                               "cispr32-b",
                                               "--distance",
                                               "3m"};
    std::vector<std::string> withReport = emission;
    for (const char* arg :
         {"--report", report.c_str(), "--title", "EUT 7", "--note", "first", "--note", "second"}) {
        withReport.push_back(arg);
    }
    const Outcome plain = RunCli(emission);
    zantrix::testing::SetVariable("SOURCE_DATE_EPOCH", "1700000000");
    const Outcome reported = RunCli(withReport);
    EXPECT_EQ(reported.status, 0) << reported.err;
    EXPECT_EQ(reported.err, "");
    EXPECT_EQ(reported.out, plain.out);
    const std::string html = zantrix::testing::ReadBytes(folder / "report.html");
    for (const char* part : {"<h1 id=\"title\">EUT 7</h1>", "2023-11-14 22:13:20 UTC",
                             "<p class=\"note\">first</p>\n<p class=\"note\">second</p>",
                             "<table id=\"suspects\"", "<strong id=\"verdict\""}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
    }

    std::filesystem::remove(folder / "report.html");
    zantrix::testing::SetVariable("SOURCE_DATE_EPOCH", "last Tuesday");
    const Outcome refused = RunCli(withReport);
    zantrix::testing::UnsetVariable("SOURCE_DATE_EPOCH");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "zantrix-cli: --report " + report +
                               ": SOURCE_DATE_EPOCH=last Tuesday: not a number of seconds since "
                               "1970-01-01 00:00:00 UTC\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "report.html"));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<double> Numbers(const std::string& row) {
    std::vector<double> numbers;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) {
        numbers.push_back(std::stod(cell));
    }
    return numbers;
}

void ExpectRow(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (expected[i] == 0.0) {
            EXPECT_EQ(got[i], 0.0) << "column " << i;
        } else {
            EXPECT_NEAR(got[i] / expected[i], 1.0, 1e-9) << "column " << i;
        }
    }
}

// 868 MHz, 25 mW, isotropic antennas, R from 1 m to 10 km in 41 points, 10 per decade:
// S = 0.025/(4π·R²), Prx = λ²·S/(4π) with λ = 0.345383 m, E = √(S·Z0), H = √(S/Z0).
// R = 1 m: S = 1.98944e-3 W/m², Prx = 1.88852e-5 W, E = 0.866025 V/m (√0.75), H = 2.29720e-3.
TEST(Cli, LogSweepAsCsv) {
    const Outcome outcome = RunCli(kLogSweepCsv);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[0],
              "Frequency [Hz],TxGain [dBi],RxGain [dBi],Distance [m],TxPow [W],RxPow [W],"
              "EField [V/m],HField [A/m],PFlux [W/m2]");
    ExpectRow(Numbers(lines[1]), {868e6, 0, 0, 1, 0.025, 1.8885228162175124e-05, 0.8660254037844386,
                                  0.0022972037309241336, 0.0019894367886486917});
    // R = 100 m, the 21st point: everything derived 10^4 (fields 10^2) smaller.
    ExpectRow(Numbers(lines[21]),
              {868e6, 0, 0, 100, 0.025, 1.8885228162175124e-09, 0.008660254037844386,
               2.2972037309241336e-05, 1.9894367886486917e-07});
    // Fifteen significant digits: 868 MHz is "868000000", the last distance exactly TO.
    EXPECT_TRUE(lines[41].starts_with("868000000,0,0,10000,0.025,")) << lines[41];
    ExpectRow(Numbers(lines[41]),
              {868e6, 0, 0, 1e4, 0.025, 1.888522816217512e-13, 8.660254037844386e-05,
               2.2972037309241336e-07, 1.9894367886486916e-11});
}

// The CSV numbers read back to the very doubles the JSON holds.
TEST(Cli, CsvNumbersReadBackExactly) {
    const Outcome csv = RunCli(kForwardCsv);
    const Outcome json = RunCli(kForwardJson);
    ASSERT_EQ(csv.status, 0);
    ASSERT_EQ(json.status, 0);
    const std::vector<double> row = Numbers(Lines(csv.out).at(1));
    const nlohmann::json object = nlohmann::json::parse(json.out);
    EXPECT_EQ(row[3], object["quantities"]["Distance"]["value"].get<double>());
    EXPECT_EQ(row[6], object["quantities"]["EField"]["value"].get<double>());
    EXPECT_EQ(row[8], object["quantities"]["PFlux"]["value"].get<double>());
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(cell);
    }
    return cells;
}

// A value comes back as it was typed: numbers in a display unit carry fifteen significant digits,
// a level no more than twelve decimals, so the round trip through the base value (-10 dBi is 0.1,
// read back as -9.999999999999998) leaves no noise. The base value keeps every digit.
TEST(Cli, TypedValuesReadBackAsTyped) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::size_t row;     // of the CSV
        std::size_t column;  // of the CSV
        const char* cell;
    };
    const Case cases[] = {
        {"MinusTenDbi", {"Gt=-10dBi"}, 1, 1, "-10"},
        {"ZeroDbd", {"Gt=0dBd", "--unit", "Gt=dBd"}, 1, 1, "0"},
        {"LevelOfAPower", {"Ptx=37dBm", "--unit", "Ptx=dBm"}, 1, 4, "37"},
        {"FieldStrengthTarget", {"E=120dBuV/m", "--unit", "E=dBuV/m"}, 1, 6, "120"},
        {"SweepStartsAtFrom", {"--sweep", "Gt=-10dBi:10dBi:5"}, 1, 1, "-10"},
        {"SweepEndsAtTo", {"--sweep", "Gt=-10dBi:10dBi:5"}, 5, 1, "10"},
        {"SweepInKilometres", {"--sweep", "R=0.3km:3km:4", "--unit", "R=km"}, 1, 3, "0.3"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "csv"});
        const Outcome outcome = RunCli(args);
        ASSERT_EQ(outcome.status, 0) << c.name << ": " << outcome.err;
        const std::vector<std::string> lines = Lines(outcome.out);
        ASSERT_GT(lines.size(), c.row) << c.name;
        EXPECT_EQ(Cells(lines[c.row]).at(c.column), c.cell) << c.name << ": " << lines[c.row];
    }
    const Outcome json = RunCli({"Gt=-10dBi", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json gain = nlohmann::json::parse(json.out)["quantities"]["TxGain"];
    EXPECT_EQ(gain["value"].get<double>(), -10.0);
    EXPECT_EQ(gain["baseValue"].get<double>(), 0.1);
    EXPECT_EQ(gain["text"], "-10.0");
}

// U+2212, the minus of text pasted from a document, is a minus sign wherever a number is typed:
// each command line gives what it gives with "-".
TEST(Cli, UnicodeMinusIsAMinusSign) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"Gt=\u22123dBi", "--format", "csv"},
        {"--sweep", "Gt=\u221210dBi:0dBi:2", "--format", "csv"},
        {"Ptx=5e\u22123"},
        {"--sensitivity", "\u221290dBm", "--format", "json"},
        {"--receiver", "B=1MHz,NF=3dB,SNR=\u22123dB", "--margin", "\u22121dB"},
        {"immunity", "--level", "3V/m", "--gain", "\u22122dBi", "--band", "80MHz:1GHz"},
    };
    for (const std::vector<std::string>& args : commandLines) {
        std::vector<std::string> ascii;
        for (const std::string& arg : args) {
            ascii.push_back(WithAsciiMinus(arg));
        }
        const Outcome unicode = RunCli(args);
        const Outcome expected = RunCli(ascii);
        ASSERT_EQ(expected.status, 0) << ascii[0] << ": " << expected.err;
        EXPECT_EQ(unicode.status, 0) << args[0] << ": " << unicode.err;
        EXPECT_EQ(unicode.out, expected.out) << args[0];
    }
}

// The built-in link as one JSON object (figures as in DefaultLinkTable). Each quantity's value is
// in the unit it names, its base value beside it; each figure is a report row.
TEST(Cli, JsonPoint) {
    const Outcome outcome = RunCli(kJsonPoint);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json object = nlohmann::json::parse(outcome.out);
    const nlohmann::json& power = object["quantities"]["TxPow"];
    EXPECT_EQ(power["symbol"], "Ptx");
    EXPECT_NEAR(power["value"].get<double>(), 43.0103, 1e-4);
    EXPECT_EQ(power["unit"], "dBm");
    EXPECT_EQ(power["baseValue"], 20.0);
    EXPECT_EQ(power["baseUnit"], "W");
    EXPECT_EQ(power["text"], "43.010");
    const nlohmann::json& gain = object["quantities"]["TxGain"];
    EXPECT_EQ(gain["value"], 0.0);
    EXPECT_EQ(gain["unit"], "dBi");
    EXPECT_EQ(gain["baseValue"], 1.0);
    EXPECT_EQ(object["quantities"]["RxPow"]["text"], "113.829 µ");
    EXPECT_EQ(object["quantities"].size(), 9u);
    const nlohmann::json& figures = object["figures"];
    EXPECT_DOUBLE_EQ(figures["wavelength"]["value"].get<double>(), 0.299792458);
    EXPECT_EQ(figures["wavelength"]["unit"], "m");
    EXPECT_EQ(figures["wavelength"]["text"], "299.792 mm");
    EXPECT_EQ(figures["wavelength"]["label"], "Wavelength");
    EXPECT_NEAR(figures["nearFieldBoundary"]["value"].get<double>(), 0.0477135, 1e-7);
    EXPECT_EQ(figures["insideNearField"]["value"], false);
    EXPECT_DOUBLE_EQ(figures["eirp"]["value"].get<double>(), 20.0);
    EXPECT_NEAR(figures["eirpLevel"]["value"].get<double>(), 43.0103, 1e-4);
    EXPECT_NEAR(figures["erp"]["value"].get<double>(), 12.19512, 1e-5);
    EXPECT_NEAR(figures["pathLoss"]["value"].get<double>(), 52.44778, 1e-5);
    EXPECT_NEAR(figures["txAntennaFactorLinear"]["value"].get<double>(), 32.46869, 1e-5);
    EXPECT_NEAR(figures["rxAntennaFactor"]["value"].get<double>(), 30.22930, 1e-5);
}

// The exposure in JSON: the standard's id, the verdict's state for a program to test, and the
// compliance distance as a plain number in metres beside its text with four digits.
TEST(Cli, JsonExposureOfTheBuiltInLink) {
    const Outcome outcome = RunCli({"--format", "json", "--exposure", "icnirp2020-public"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json object = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(object["exposure"]["standardId"], "icnirp2020-public");
    EXPECT_EQ(object["exposure"]["verdict"]["state"], "pass");
    EXPECT_EQ(object["exposure"]["complies"]["value"], true);
    EXPECT_NEAR(object["exposure"]["complianceDistance"]["value"].get<double>(), 0.5641896, 1e-6);
    EXPECT_EQ(object["exposure"]["complianceDistance"]["text"], "0.5642 m");
}

// A sweep in JSON is an array, one object per point; 1 MHz at 10 m lies in the near field
// (λ/(2π) = 47.7 m), 100 MHz does not (0.477 m).
TEST(Cli, JsonSweep) {
    const Outcome outcome = RunCli(kJsonSweep);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json array = nlohmann::json::parse(outcome.out);
    ASSERT_TRUE(array.is_array());
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0]["quantities"]["Frequency"]["value"], 1e6);
    EXPECT_DOUBLE_EQ(array[1]["quantities"]["Frequency"]["value"].get<double>(), 1e7);
    EXPECT_EQ(array[2]["quantities"]["Frequency"]["value"], 1e8);
    EXPECT_EQ(array[0]["figures"]["insideNearField"]["value"], true);
    EXPECT_EQ(array[2]["figures"]["insideNearField"]["value"], false);
}

// CSV with an exposure standard: a column for every figure of the exposure report, in its base
// unit; empty cells where the standard gives nothing. The built-in link (S = 15.915 mW/m²,
// E = 2.449 V/m) under ICNIRP public: at 50 kHz nothing, at 1 GHz E_lim = 1.375·sqrt(1000) =
// 43.4813 V/m, S_lim = 5 W/m²; index S/S_lim = 0.00318310, distance 10·0.0564190 = 0.564190 m,
// power 20/0.00318310 = 6283.185 W (2000·π).
TEST(Cli, ExposureAsCsv) {
    const Outcome outcome = RunCli(kExposureCsv);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> titles = Cells(lines[0]);
    const auto column = [&](const std::string& title) {
        const auto at = std::find(titles.begin(), titles.end(), title);
        EXPECT_NE(at, titles.end()) << title << " not in " << lines[0];
        return static_cast<std::size_t>(at - titles.begin());
    };
    const std::vector<std::string> below = Cells(lines[1]);
    const std::vector<std::string> at1GHz = Cells(lines[2]);
    EXPECT_EQ(below[column("Exposure index")], "");
    EXPECT_EQ(below[column("Electric field limit [V/m]")], "");
    EXPECT_EQ(below[column("Verdict")], "outside the range of ICNIRP 2020: 100 kHz to 300 GHz");
    EXPECT_EQ(below[column("Complies")], "");
    EXPECT_EQ(at1GHz[column("Exposure index")], "0.00318309886183791");  // 0.0031830988618379067
    EXPECT_DOUBLE_EQ(std::stod(at1GHz[column("Electric field limit [V/m]")]), 43.48131782731522);
    EXPECT_DOUBLE_EQ(std::stod(at1GHz[column("Power density limit [W/m2]")]), 5.0);
    EXPECT_DOUBLE_EQ(std::stod(at1GHz[column("Compliance distance [m]")]), 0.5641895835477563);
    EXPECT_EQ(at1GHz[column("Compliance distance in the near field")], "no");
    EXPECT_EQ(at1GHz[column("Largest complying power [W]")], "6283.18530717959");  // 2000·π
    EXPECT_EQ(at1GHz[column("Verdict")], "Complies: 0.31 % of the limit");
    EXPECT_EQ(at1GHz[column("Complies")], "yes");
}

// JSON with an exposure standard: an "exposure" object of report rows per point (FCC general,
// 146 MHz, as in ExposureFccGeneralWithDutyAndReflection; 50 kHz lies below the table).
TEST(Cli, ExposureAsJson) {
    const Outcome outcome = RunCli(kExposureJson);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json array = nlohmann::json::parse(outcome.out);
    ASSERT_EQ(array.size(), 2u);
    const nlohmann::json& below = array[0]["exposure"];
    EXPECT_EQ(below["standardId"], "fcc-general");
    EXPECT_TRUE(below["index"]["value"].is_null());
    EXPECT_TRUE(below["eFieldLimit"]["value"].is_null());
    EXPECT_EQ(below["verdict"]["text"],
              "outside the range of FCC 47 CFR 1.1310: 300 kHz to 100 GHz");
    EXPECT_FALSE(below["verdict"].contains("state"));
    // Never assessed, so neither complying nor failing.
    EXPECT_TRUE(below["complies"]["value"].is_null());
    EXPECT_EQ(below["complies"]["text"], "-");
    const nlohmann::json& at146 = array[1]["exposure"];
    EXPECT_EQ(at146["dutyCycle"]["value"], 50.0);
    EXPECT_EQ(at146["groundReflection"]["value"], true);
    EXPECT_NEAR(at146["powerDensity"]["value"].get<double>(), 7.6394373, 1e-6);
    EXPECT_EQ(at146["powerDensityLimit"]["value"], 2.0);
    EXPECT_NEAR(at146["eFieldRatio"]["value"].get<double>(), 195.14775, 1e-4);
    EXPECT_NEAR(at146["eFieldPercent"]["value"].get<double>(), 380.82635, 1e-3);
    EXPECT_NEAR(at146["index"]["value"].get<double>(), 3.8197186, 1e-6);
    EXPECT_EQ(at146["verdict"]["state"], "fail");
    EXPECT_EQ(at146["verdict"]["text"], "Exceeds the limit: 382 %");
    EXPECT_EQ(at146["complies"]["value"], false);
    EXPECT_EQ(at146["complies"]["state"], "fail");
    EXPECT_NEAR(at146["complianceDistance"]["value"].get<double>(), 3.9088201, 1e-6);
    EXPECT_EQ(at146["complianceDistance"]["unit"], "m");
    EXPECT_EQ(at146["complianceDistance"]["text"], "3.909 m");
    EXPECT_EQ(at146["complianceInsideNearField"]["value"], false);
    EXPECT_NEAR(at146["maxCompliantPower"]["value"].get<double>(), 26.179939, 1e-5);
    EXPECT_TRUE(at146["nearFieldWarning"]["text"].is_null());
}

// JSON with a link budget: a "budget" object per point, each key naming its unit and holding a
// plain number.
TEST(Cli, BudgetAsJson) {
    const Outcome outcome =
        RunCli({"--format", "json", "f=2.4GHz", "R=1km", "Ptx=100mW", "--receiver",
                "B=25kHz,NF=5dB,SNR=12dB", "--antenna-size", "Dt=0.6m,Dr=0.1"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json budget = nlohmann::json::parse(outcome.out)["budget"];
    EXPECT_NEAR(budget["noiseFloor_dBm"].get<double>(), -124.995787, 1e-6);
    EXPECT_NEAR(budget["sensitivity_dBm"].get<double>(), -112.995787, 1e-6);
    for (const char* key : {"inputPower_dBm", "margin_dB", "snr_dB", "greatestRange_m",
                            "fresnelRadius_m", "farFieldTx_m", "farFieldRx_m"}) {
        EXPECT_TRUE(budget[key].is_number()) << key;
    }
    // 2·0.6²/0.124914 = 5.764 m; R = 1 km lies beyond it.
    EXPECT_NEAR(budget["farFieldTx_m"].get<double>(), 5.763988, 1e-6);
    EXPECT_EQ(budget["txInFarField"], false);
    EXPECT_TRUE(budget["nearFieldWarning"].is_null());
}

// The propagation object holds exactly its keys, in the units they name, with or without a budget;
// with a budget, the power at the input is the free-space one less the two losses.
TEST(Cli, PropagationAsJson) {
    const Args link{"--format",  "json",         "f=23GHz",
                    "Gt=38dBi",  "Gr=38dBi",     "R=10km",
                    "Ptx=100mW", "--atmosphere", "P=1013.25,T=288.15,rho=7.5",
                    "--rain",    "R=42,p=0.1"};
    const Outcome plain = RunCli(link);
    ASSERT_EQ(plain.status, 0) << plain.err;
    Args withBudget = link;
    withBudget.insert(withBudget.end(), {"--sensitivity", "-80dBm"});
    const Outcome budgeted = RunCli(withBudget);
    ASSERT_EQ(budgeted.status, 0) << budgeted.err;
    const nlohmann::ordered_json a = nlohmann::ordered_json::parse(plain.out);
    const nlohmann::ordered_json b = nlohmann::ordered_json::parse(budgeted.out);
    EXPECT_EQ(a["propagation"], b["propagation"]);
    std::vector<std::string> keys;
    for (const auto& item : a["propagation"].items()) {
        keys.push_back(item.key());
        EXPECT_TRUE(item.value().is_number()) << item.key();
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "dryAirPressure_hPa", "totalPressure_hPa", "temperature_K",
                  "waterVapourDensity_gm3", "waterVapourPressure_hPa", "gammaOxygen_dBkm",
                  "gammaWaterVapour_dBkm", "gammaGas_dBkm", "gasLoss_dB", "rainK", "rainAlpha",
                  "gammaRain_dBkm", "rainLoss_dB", "timePercent", "availability_percent"}));
    const nlohmann::ordered_json& p = a["propagation"];
    // P given: p = 1013.25 - 7.5·288.15/216.7 = 1003.277111 hPa.
    EXPECT_NEAR(p["dryAirPressure_hPa"].get<double>(), 1003.27711121366, 1e-9);
    EXPECT_EQ(p["availability_percent"].get<double>(), 99.9);
    EXPECT_FALSE(a.contains("budget"));
    EXPECT_FALSE(b["budget"].contains("gasLoss_dB"));
    // 20 dBm + 76 dBi - 139.682 dB of free space (Prx = -43.682 dBm) less both losses.
    const double freeSpace =
        20.0 + 76.0 - 20.0 * std::log10(4.0 * std::numbers::pi * 10e3 / (299792458.0 / 23e9));
    EXPECT_NEAR(b["budget"]["inputPower_dBm"].get<double>(),
                freeSpace - p["gasLoss_dB"].get<double>() - p["rainLoss_dB"].get<double>(), 1e-9);
}

// Every sweep and format takes the propagation: a frequency sweep through the 22.235 GHz water
// line as CSV. On a 1 GHz grid the broadened line, times the f of γ = 0.1820·f·N'', peaks at
// 23 GHz, as the validation workbook has it (0.180442 dB/km against 0.174207 at 22 GHz), and
// stands at twice the attenuation of 18 GHz.
TEST(Cli, PropagationFrequencySweepAsCsv) {
    const Outcome outcome =
        RunCli({"--format", "csv", "--sweep", "f=18GHz:26GHz:9", "R=5km", "--atmosphere",
                "p=1013.25hPa,T=288.15K,rho=7.5g/m3", "--rain", "R=25"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_NE(header.find(",Rain path loss [dB],Time percentage [%],Availability [%]"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("\"Specific attenuation, water vapour [dB/km]\""), std::string::npos);
    std::vector<double> water;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) {
            cells.push_back(cell);
        }
        ASSERT_EQ(cells.size(), 9u + 15u) << line;
        water.push_back(std::stod(cells[9 + 6]));
    }
    ASSERT_EQ(water.size(), 9u);
    EXPECT_EQ(std::max_element(water.begin(), water.end()) - water.begin(), 5);  // 23 GHz
    EXPECT_NEAR(water[5], 0.180441698099627, 1e-9);
    EXPECT_GT(water[5], 2.0 * water[0]);
}

// The Windows program, built by scripts/build-windows, against this one: every command line of
// the table and of the formats' tests gives the same exit status and the same bytes on standard
// output and error, LF line ends included. scripts/test names the program in
// ZANTRIX_WINDOWS_CLI and runs these with a Wine prefix of its own; elsewhere they are skipped.
class WindowsCli : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* program = std::getenv("ZANTRIX_WINDOWS_CLI");
        if (program == nullptr || *program == '\0') {
            GTEST_SKIP() << "ZANTRIX_WINDOWS_CLI names no Windows program (scripts/test does)";
        }
        program_ = program;
        ASSERT_TRUE(std::filesystem::is_regular_file(program_)) << program_;
        // Wine hands the arguments to the program in the locale's encoding: UTF-8 here.
        zantrix::testing::SetVariable("LC_ALL", "C.UTF-8");
        zantrix::testing::SetVariable("WINEDEBUG", "-all");
    }

    Outcome RunWindows(const Args& args) const {
        Args argv{"wine", program_};
        for (const std::string& arg : WithFixtures(args)) {
            argv.push_back(arg);
        }
        return RunProgram(argv);
    }

    void ExpectSameAsLinux(const std::string& name, const Args& linuxArgs,
                           const Args& windowsArgs) const {
        SCOPED_TRACE(name);
        const Outcome here = RunCli(linuxArgs);
        const Outcome there = RunWindows(windowsArgs);
        EXPECT_EQ(there.status, here.status);
        EXPECT_EQ(there.out, here.out);
        EXPECT_EQ(there.err, here.err);
    }

    std::string program_;
};

TEST_F(WindowsCli, EveryCommandLineGivesTheSameBytes) {
    for (const CliCase& c : kCases) {
        // A Unix device (/dev/zero) is no path on Windows: Wine shows it to the program as a file
        // without end, which the size bound refuses in words of its own. Both refuse it alike.
        if (std::ranges::any_of(c.args,
                                [](const std::string& a) { return a.starts_with("/dev/"); })) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(RunWindows(c.args).status, c.status);
            continue;
        }
        ExpectSameAsLinux(c.name, c.args, c.args);
    }
    for (const Args* args : {&kLogSweepCsv, &kForwardCsv, &kForwardJson, &kJsonPoint, &kJsonSweep,
                             &kExposureCsv, &kExposureJson}) {
        ExpectSameAsLinux(args->back(), *args, *args);
    }
}

// Windows paths name the settings file: a drive letter and backslashes (Wine's Z: is the root of
// the Linux file system), and a folder whose name is not ASCII, which the narrow calls of the C
// library cannot open on Windows.
TEST_F(WindowsCli, WindowsPathsOpenTheSettingsFile) {
    const zantrix::testing::TempFolder folder;
    const std::filesystem::path inner = folder.Path() / std::u8string(u8"Messungen_\u00b5V");
    std::filesystem::create_directory(inner);
    std::filesystem::copy_file(Fixture("Link.ini"), inner / "Link.ini");
    const auto windowsPath = [](const std::filesystem::path& path) {
        std::string text = "Z:" + Utf8Text(path);
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    };
    ExpectSameAsLinux("drive letter", {"--settings", Fixture("Link.ini")},
                      {"--settings", windowsPath(Fixture("Link.ini"))});
    ExpectSameAsLinux("folder Messungen_µV", {"--settings", Utf8Text(inner / "Link.ini")},
                      {"--settings", windowsPath(inner / "Link.ini")});
    const Outcome there = RunWindows({"--settings", windowsPath(inner / "Link.ini")});
    EXPECT_NE(there.out.find("2400.000 MHz"), std::string::npos) << there.err;

    // A chain file and its tables in that folder, named with a drive letter and backslashes.
    for (const char* name : {"chain.json", "af.csv", "cable.csv", "preamp.csv", "readings.csv"}) {
        std::filesystem::copy_file(Fixture((std::string("emc/") + name).c_str()), inner / name);
    }
    const auto emission = [](const std::string& chain, const std::string& readings) {
        return std::vector<std::string>{"emission", "--chain",  chain,       "--readings",
                                        readings,   "--limit",  "cispr32-b", "--distance",
                                        "3m",       "--format", "csv"};
    };
    ExpectSameAsLinux(
        "chain in Messungen_µV",
        emission(Utf8Text(inner / "chain.json"), Utf8Text(inner / "readings.csv")),
        emission(windowsPath(inner / "chain.json"), windowsPath(inner / "readings.csv")));
    const Outcome chain = RunWindows(
        emission(windowsPath(inner / "chain.json"), windowsPath(inner / "readings.csv")));
    EXPECT_NE(chain.out.find("1500000000,52,1,53,"), std::string::npos) << chain.err;
}

}  // namespace
}  // namespace zantrix::cli
