#pragma once
// The states of the album's main proc that live in files of their own:
// browsing, the options, the full view, the move and the delete questions
// (browse_states.cpp); the copy to the other card and the card switch
// (copy_states.cpp).
#include "game/tu/vantor__mn__mnsnap/main_proc_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc {

void browse(Cpu& cpu, const Frame& f);
void unreadable_question(Cpu& cpu);
void delete_question(Cpu& cpu);
void options(Cpu& cpu, const Frame& f);
void full_view(Cpu& cpu, const Frame& f);
void move(Cpu& cpu, const Frame& f);

void copy_question(Cpu& cpu);
void copy_no_card(Cpu& cpu);
void copy_refused(Cpu& cpu);
void copy_reading(Cpu& cpu);
void copy_writing(Cpu& cpu);
void copy_done(Cpu& cpu);
void other_card_question(Cpu& cpu);
void other_card_missing(Cpu& cpu);
void other_card_refused(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mn_mnsnap::main_proc
