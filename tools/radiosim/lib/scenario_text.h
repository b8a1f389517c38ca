#pragma once
// The scenario's text form, for the radiosim program. One setting per line, '#' starts a
// comment, numbers are decimal or 0x-hexadecimal, byte strings are hexadecimal pairs:
//
//   ack 1                              AckMode digit (and InfoId 4 byte 11)
//   search 53 49 4D 30 30 30 31        the seven bytes after ACK in the "PSEARCH" answer
//   info 4 52 41 44 ...                an information payload as given (short ones too)
//   version 0x10 56 31 ...             a version payload
//   read-password TEXT | write-password TEXT
//   password-states A5 00              raw "PASSSTA" bytes: write state, read state
//   handshake answer|silent [8 bytes]  whether 0x06 is answered; the answer to 0x02
//   identity HEX...                    identity area ('G'/'S') from address 0
//   calibration HEX...                 first bytes of block 2 (up to 768)
//   image PATH                         block contents from a configuration file (".dat");
//                                      a relative path is taken from the scenario's folder
//   image defaults                     a new document's image (the software's defaults, built-in
//                                      band limits), edited by the three lines below
//   channel N NAME RX TX [analog|digital|mixed]   channel N (from 1) of that image, frequencies
//                                      in MHz; channels up to N join the list
//   zone NAME CHANNEL...               a zone (the first one replaces the default zone)
//   contact NAME private|group|all [ID]   a DMR contact (the first replaces the default one)
//   block N HEX...                     one block's content (4,096 bytes, 0xFF-padded)
//   max-read N                         longest read answered
//   config-sectors FIRST LAST          | config-addresses START END
//   layout in-order | shuffled [SEED] | empty
//   duplicate BLOCK SECTOR | remove-block BLOCK | erase-sector SECTOR
//   tag-sector SECTOR TAG | no-free
//   local-contacts BASE CAPACITY COUNT | local-header HEX (16 bytes)
//   area 6|7|8 START END | boot-picture ADDRESS
//   record-area BASE [first=N] [second=N] [split=N] [block=N]
//   call [record=N] [way=N] [type=N] [local=N] [other=N] [time=YYYY-MM-DDTHH:MM:SS]
//        [length=N] [voice=BYTES] [used=N]   the values as the radio stores them: record 0
//        analog, 1 digital; way 0 incoming, 1 outgoing, 2 missed; type 1 private, 2 group,
//        3 all call (what the record list names; others are for fault scenarios)
//   test-item ITEM LIVE [STORED]
//   poke ADDRESS HEX...
//   fault KIND NTH TYPE [value=N] [times=N] [bytes=HEX]   KIND as in transcripts (R, Info,
//        Ack, PSEARCH, ...); TYPE no-reply, lost-answer, late, short, extra, nak,
//        wrong-first-byte, wrong-echo, oversize-length, short-payload
//   strict | delay-us N | baud N

#include <filesystem>
#include <string>
#include <string_view>

#include "radiosim/lib/scenario.h"

namespace cw::radiosim {

// Applies the text's settings to `out`; on the first bad line returns false with
// "line N: why" in `error`.
bool parseScenario(std::string_view text, Scenario& out, std::string& error,
                   const std::filesystem::path& baseDir = {});
bool loadScenarioFile(const std::filesystem::path& path, Scenario& out, std::string& error);

}  // namespace cw::radiosim
