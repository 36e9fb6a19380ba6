# Umvari's ground-roll animation callback as in its lockstep test's code,
# its kept registers stored one by one.
        .set    SAVE_EACH, 1
        .include "ft_umvari_ground_roll_anim_lockstep.s"
