# The copier's inhale states from the start to the spit and the swallow, and
# their physics and collision callbacks, at their guest addresses, written
# from their steps; callees are host stand-ins.
        .globl  ftPv_SpecialN_Anim, ftPv_SpecialAirN_Anim, ftPv_SpecialNEnd_Anim, ftPv_SpecialAirNEnd_Anim
        .globl  ftPv_SpecialNCapture0_Anim, ftPv_SpecialNCapture_Anim, ftPv_SpecialNCapture1_Anim, ftPv_SpecialAirNCapture_Anim
        .globl  ftPv_Eat_Anim, ftPv_SpecialAirNCaptured_Anim, ftPv_SpecialNSpit0_Anim, ftPv_SpecialNSpit_Anim
        .globl  ftPv_SpecialNSpit1_Anim, ftPv_SpecialAirNSpit_Anim, ftPv_SpecialNDrink0_Anim, ftPv_SpecialNDrink_Anim
        .globl  ftPv_SpecialNDrink1_Anim, ftPv_SpecialAirNDrink_Anim, ftPv_EatTurn_Anim, ftPv_SpecialAirNCaptureTurn_Anim
        .globl  ftPv_EatWalk_Anim, ftPv_EatJump1_Anim, ftPv_EatLanding_Anim, ftPv_SpecialNLoop_IASA
        .globl  ftPv_SpecialAirNLoop_IASA, ftPv_EatWait_IASA, ftPv_SpecialAirNCaptureWait_IASA, ftPv_EatWalk_IASA
        .globl  ftPv_EatJump1_IASA, ftPv_SpecialN_Phys, ftPv_SpecialAirN_Phys, ftPv_SpecialNLoop_Phys
        .globl  ftPv_SpecialAirNLoop_Phys, ftPv_SpecialNEnd_Phys, ftPv_SpecialAirNEnd_Phys, ftPv_SpecialNCapture0_Phys
        .globl  ftPv_SpecialNCapture_Phys, ftPv_SpecialNCapture1_Phys, ftPv_SpecialAirNCapture_Phys, ftPv_Eat_Phys
        .globl  ftPv_SpecialAirNCaptured_Phys, ftPv_EatWait_Phys, ftPv_SpecialAirNCaptureWait_Phys, ftPv_SpecialNSpit0_Phys
        .globl  ftPv_SpecialNSpit_Phys, ftPv_SpecialNSpit1_Phys, ftPv_SpecialAirNSpit_Phys, ftPv_SpecialNDrink0_Phys
        .globl  ftPv_SpecialNDrink_Phys, ftPv_SpecialNDrink1_Phys, ftPv_SpecialAirNDrink_Phys, ftPv_EatTurn_Phys
        .globl  ftPv_SpecialAirNCaptureTurn_Phys, ftPv_EatWalk_Phys, ftPv_EatJump1_Phys, ftPv_EatJump2_Phys
        .globl  ftPv_EatLanding_Phys, ftPv_SpecialN_Coll, ftPv_SpecialAirN_Coll, ftPv_SpecialNLoop_Coll
        .globl  ftPv_SpecialAirNLoop_Coll, ftPv_SpecialNEnd_Coll, ftPv_SpecialAirNEnd_Coll, ftPv_SpecialNCapture0_Coll
        .globl  ftPv_SpecialNCapture_Coll, ftPv_SpecialNCapture1_Coll, ftPv_SpecialAirNCapture_Coll, ftPv_Eat_Coll
        .globl  ftPv_SpecialAirNCaptured_Coll, ftPv_EatWait_Coll, ftPv_SpecialAirNCaptureWait_Coll, ftPv_SpecialNSpit0_Coll
        .globl  ftPv_SpecialNSpit_Coll, ftPv_SpecialNSpit1_Coll, ftPv_SpecialAirNSpit_Coll, ftPv_SpecialNDrink0_Coll
        .globl  ftPv_SpecialNDrink_Coll, ftPv_SpecialNDrink1_Coll, ftPv_SpecialAirNDrink_Coll, ftPv_EatTurn_Coll
        .globl  ftPv_SpecialAirNCaptureTurn_Coll, ftPv_EatWalk_Coll, ftPv_EatJump1_Coll, ftPv_EatJump2_Coll
        .globl  ftPv_EatLanding_Coll, ftPv_SpecialN_800F9070, ftPv_SpecialN_800F9090
        .text
        .set    BASE, 0x800F70A0
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KM1, -0x6FF0
        .include "sub24d_guest.inc"

        # Fighter_ChangeMotionState(r3, r4, r5, 0.0, 1.0, 0.0, 0)
        .macro  cms
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  change state, flags
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, \flags
        cms
        .endm

        .macro  set_bit off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm

        # the hooks armed, the first frame applied, the mouth word marked;
        # r30 = the GObj, r31 = the record
        .macro  rearm
        mr      %r3, %r30
        bl      ftPv_SpecialN_800F9070
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        .endm

        .macro  open size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        leave   \size
        .endm

        # \then(GObj) when the animation has ended
        .macro  at_end then
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      \then
9:
        .endm

        # on to 9f while the animation runs
        .macro  if_ended
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        .endm

        .macro  efpause
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r31)
        .endm

        .macro  start_anim loop, fighter, item
        open    56
        lwz     %r3, 0x5E8(%r31)
        lwz     %r7, 0x30(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 3
        li      %r6, 1178
        addi    %r8, %r31, 0x2C
        crclr   6
        bl      efAsync_Spawn
        set_bit 0x2219, 0x80
        efpause
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
1:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        change  \loop, 0x212
        set_bit 0x2222, 0x20
        efpause
        mr      %r3, %r31
        li      %r4, 0x10
        lis     %r5, 0x800F
        addi    %r5, %r5, \fighter
        lis     %r6, 0x800F
        addi    %r6, %r6, \item
        lis     %r7, 0x800C
        addi    %r7, %r7, -0x2E24
        bl      ftCommon_8007E2D0
        set_bit 0x2225, 0x40
9:      close   56
        .endm

        .macro  end_anim then
        enter   32
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \then
1:      lwz     %r31, 0x1C(%r1)
        leave   32
        .endm

        .macro  pull_in obj, distance, arrived
        enter   80
        stw     %r31, 0x4C(%r1)
        stw     %r30, 0x48(%r1)
        stw     %r29, 0x44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        addi    %r4, %r1, 0x34
        bl      ftPv_SpecialN_800F5B5C
        lwz     %r3, \obj(%r31)
        addi    %r4, %r1, 0x34
        bl      \distance
        lfs     %f0, 0x50(%r29)
        fmuls   %f0, %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     9f
        lwz     %r3, \obj(%r31)
        bl      \arrived
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        mr      %r3, %r30
        li      %r4, 358
        bne     1f
        li      %r4, 376
1:      li      %r5, 0x10
        cms
        mr      %r3, %r30
        bl      ftPv_SpecialN_800F9070
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
9:      lwz     %r31, 0x4C(%r1)
        lwz     %r30, 0x48(%r1)
        lwz     %r29, 0x44(%r1)
        leave   80
        .endm

        .macro  call_one callee
        enter   8
        bl      \callee
        leave   8
        .endm

        .macro  coll step, switch
        enter   8
        lis     %r4, 0x800F
        addi    %r4, %r4, \switch
        bl      \step
        leave   8
        .endm

        .macro  settled
        enter   32
        stw     %r30, 0x1C(%r1)
        mr      %r30, %r3
        if_ended
        change  359, 0x10
        mr      %r3, %r30
        bl      ftPv_SpecialN_800F9070
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2C(%r30)
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
9:      lwz     %r30, 0x1C(%r1)
        leave   32
        .endm

        .macro  spit_item then
        enter   144
        stw     %r31, 0x8C(%r1)
        stw     %r30, 0x88(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x1A60(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r31
        li      %r4, 52
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x58
        bl      lb_8000B1CC
        lwz     %r6, 0x2D4(%r31)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, 0x88(%r6)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x64(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x6C(%r1)
        stfs    %f0, 0x68(%r1)
        lfs     %f0, 0x8C(%r6)
        stfs    %f0, 0x74(%r1)
        lfs     %f0, 0x68(%r6)
        stfs    %f0, 0x70(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x58
        bl      it_802F295C
        frsp    %f1, %f1
        lwz     %r3, 0x1A60(%r31)
        li      %r4, 0
        bl      it_802F28C8
        li      %r0, 0
        stw     %r0, 0x1A64(%r31)
        stw     %r0, 0x1A60(%r31)
        stw     %r0, 0x2200(%r31)
1:      at_end  \then
        lwz     %r31, 0x8C(%r1)
        lwz     %r30, 0x88(%r1)
        leave   144
        .endm

        .macro  spit_fighter then
        enter   56
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0x1A58(%r31)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r29, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        lwz     %r4, 0x1A58(%r31)
        bl      ftCo_800DE2CC
        lwz     %r3, 0x1A58(%r31)
        mr      %r4, %r30
        bl      ftCo_800BDB58
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftColl_8007B8CC
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
1:      at_end  \then
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r29, 0x2C(%r1)
        leave   56
        .endm

        .macro  swallow_item then
        open    48
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x1A60(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r31
        lis     %r4, 2
        addi    %r4, %r4, 0x22F6
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        lwz     %r3, 0x1A60(%r31)
        li      %r4, 0
        lfs     %f1, K0(%r2)
        bl      it_802F28C8
        li      %r0, 0
        stw     %r0, 0x1A64(%r31)
        stw     %r0, 0x1A60(%r31)
        stw     %r0, 0x2200(%r31)
1:      at_end  \then
        close   48
        .endm

        .macro  swallow_fighter then
        open    64
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x1A58(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        lwz     %r4, 0x1A58(%r31)
        bl      ftCo_800DE2CC
        lwz     %r3, 0x1A58(%r31)
        mr      %r4, %r30
        bl      ftCo_800BE000
        mr      %r3, %r30
        lwz     %r4, 0x1A58(%r31)
        bl      ftCo_800BD9E0
        stw     %r3, 0x230C(%r31)
        lwz     %r4, 0x230C(%r31)
        mr      %r3, %r30
        li      %r5, 1
        bl      ftPv_SpecialN_800F1BAC
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
1:      at_end  \then
        close   64
        .endm

        .macro  turned state, flags, air
        open    32
        if_ended
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        .if     \air
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        change  \state, \flags
        rearm
9:      close   32
        .endm

        .macro  hold end
        enter   8
        lwz     %r4, 0x2C(%r3)
        lhz     %r5, 0x2310(%r4)
        cmplwi  %r5, 0
        beq     1f
        addi    %r0, %r5, -1
        sth     %r0, 0x2310(%r4)
        b       9f
1:      lwz     %r0, 0x65C(%r4)
        andi.   %r0, %r0, 0x200
        bne     9f
        li      %r4, \end
        li      %r5, 0
        cms
9:      leave   8
        .endm

        # the swallow, spit and turn tests of a mouthful wait; falls through
        # when none of them acts
        .macro  wait_tests fs, is, fp, ip, turn, size
        lbz     %r0, 0x2320(%r31)
        lwz     %r6, 0x2D4(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        lwz     %r7, 0x1A58(%r31)
        li      %r8, \fs
        li      %r9, \fp
        beq     1f
        lwz     %r7, 0x1A60(%r31)
        li      %r8, \is
        li      %r9, \ip
1:      lwz     %r0, 0x668(%r31)
        andi.   %r0, %r0, 0x200
        beq     2f
        cmpwi   %r7, 0
        bne     4f
2:      lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x78(%r6)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     3f
        cmpwi   %r7, 0
        bne     4f
3:      lwz     %r0, 0x668(%r31)
        andi.   %r0, %r0, 0x100
        beq     6f
        cmpwi   %r7, 0
        beq     6f
        mr      %r4, %r9
        li      %r5, 0x12
        b       5f
4:      mr      %r4, %r8
        li      %r5, 2
5:      mr      %r3, %r30
        cms
        set_bit 0x2222, 0x20
        rearm
        b       99f
6:      lfs     %f1, 0x620(%r31)
        fabs    %f0, %f1
        lfs     %f2, 0x74(%r6)
        fcmpo   %cr0, %f0, %f2
        bge     7f
        lfs     %f1, K0(%r2)
7:      lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     8f
        lfs     %f2, 0x2C(%r31)
        lfs     %f3, K1(%r2)
        fcmpu   %cr0, %f2, %f3
        beq     10f
        b       11f
8:      ble     11f
        lfs     %f2, 0x2C(%r31)
        lfs     %f3, KM1(%r2)
        fcmpu   %cr0, %f2, %f3
        bne     11f
10:     change  \turn, 0x92
        rearm
        b       99f
11:
        .endm

        .macro  jump_tests
        mr      %r3, %r30
        bl      ftCo_Jump_GetInput
        cmpwi   %r3, 0
        beq     12f
        stw     %r3, 0x2344(%r31)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        change  364, 0x92
        rearm
        b       99f
12:
        .endm

start:
ftPv_SpecialN_Anim:
        start_anim 354, 0x6210, 0x6178
        pad_to  0x800F71CC
ftPv_SpecialAirN_Anim:
        start_anim 372, 0x6318, 0x6280
        pad_to  0x800F7300
ftPv_SpecialNEnd_Anim:
        end_anim ft_8008A2BC
        pad_to  0x800F733C
ftPv_SpecialAirNEnd_Anim:
        end_anim ftCo_Fall_Enter
        pad_to  0x800F7378
ftPv_SpecialNCapture0_Anim:
        pull_in 0x1A60, it_802F23AC, it_802F2810
        pad_to  0x800F7498
ftPv_SpecialNCapture_Anim:
        pull_in 0x1A58, ftCo_800BD19C, ftCo_800BD620
        pad_to  0x800F75B8
ftPv_SpecialNCapture1_Anim:
        call_one ftPv_SpecialN_800F5DE8
        pad_to  0x800F75D8
ftPv_SpecialAirNCapture_Anim:
        call_one ftPv_SpecialN_800F5EA8
        pad_to  0x800F75F8
ftPv_Eat_Anim:
        settled
        pad_to  0x800F7674
ftPv_SpecialAirNCaptured_Anim:
        open    32
        if_ended
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change  377, 0x90
        rearm
9:      close   32
        pad_to  0x800F7700
ftPv_SpecialNSpit0_Anim:
        spit_item ft_8008A2BC
        pad_to  0x800F7808
ftPv_SpecialNSpit_Anim:
        spit_fighter ft_8008A2BC
        pad_to  0x800F78B8
ftPv_SpecialNSpit1_Anim:
        spit_item ftCo_Fall_Enter
        pad_to  0x800F79C0
ftPv_SpecialAirNSpit_Anim:
        spit_fighter ftCo_Fall_Enter
        pad_to  0x800F7A70
ftPv_SpecialNDrink0_Anim:
        swallow_item ft_8008A2BC
        pad_to  0x800F7B20
ftPv_SpecialNDrink_Anim:
        swallow_fighter ft_8008A2BC
        pad_to  0x800F7BE4
ftPv_SpecialNDrink1_Anim:
        swallow_item ftCo_Fall_Enter
        pad_to  0x800F7C94
ftPv_SpecialAirNDrink_Anim:
        swallow_fighter ftCo_Fall_Enter
        pad_to  0x800F7D58
ftPv_EatTurn_Anim:
        turned  359, 0x10, 0
        pad_to  0x800F7DE4
ftPv_SpecialAirNCaptureTurn_Anim:
        turned  377, 0x90, 1
        pad_to  0x800F7E78
ftPv_EatWalk_Anim:
        call_one ftWalkCommon_800DFDDC
        pad_to  0x800F7E98
ftPv_EatJump1_Anim:
        enter   48
        stw     %r30, 0x2C(%r1)
        mr      %r30, %r3
        if_ended
        lwz     %r3, 0x2C(%r30)
        bl      ftCommon_8007D5D4
        change  365, 0x92
        mr      %r3, %r30
        bl      ftPv_SpecialN_800F9070
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        li      %r4, 1
        lwz     %r5, 0x2C(%r30)
        lwz     %r5, 0x2D4(%r5)
        lfs     %f1, 0x80(%r5)
        bl      ftCo_800CB110
9:      lwz     %r30, 0x2C(%r1)
        leave   48
        pad_to  0x800F7F24
ftPv_EatLanding_Anim:
        settled
        pad_to  0x800F7FA0
ftPv_SpecialNLoop_IASA:
        hold    355
        pad_to  0x800F8000
ftPv_SpecialAirNLoop_IASA:
        hold    373
        pad_to  0x800F8060
ftPv_EatWait_IASA:
        open    168
        wait_tests 367, 368, 369, 370, 363, 168
        jump_tests
        mr      %r3, %r30
        bl      ftWalkCommon_800DFC70
        cmpwi   %r3, 0
        beq     99f
        mr      %r3, %r30
        li      %r4, 360
        li      %r5, 0x10
        lfs     %f1, K0(%r2)
        lfs     %f2, 0x2314(%r31)
        lfs     %f3, 0x2318(%r31)
        lfs     %f4, 0x231C(%r31)
        lfs     %f5, 0x11C(%r31)
        lfs     %f6, 0x120(%r31)
        lfs     %f7, 0x124(%r31)
        lwz     %r6, 0x2D4(%r31)
        lfs     %f8, 0x7C(%r6)
        bl      ftWalkCommon_800DFCA4
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
99:     close   168
        pad_to  0x800F844C
ftPv_SpecialAirNCaptureWait_IASA:
        open    112
        wait_tests 378, 379, 380, 381, 382, 112
99:     close   112
        pad_to  0x800F8770
ftPv_EatWalk_IASA:
        open    40
        jump_tests
        mr      %r3, %r30
        bl      ft_8008A1FC
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        lis     %r4, 0x800F
        addi    %r4, %r4, 0x64C8
        bl      ftWalkCommon_800DFEC8
        b       99f
1:      change  359, 0x10
        rearm
99:     close   40
        pad_to  0x800F8870
ftPv_EatJump1_IASA:
        call_one ftCo_KneeBend_Check_ShortHop
        pad_to  0x800F8890
ftPv_SpecialN_Phys:
        call_one ft_80084F3C
        pad_to  0x800F88B0
ftPv_SpecialAirN_Phys:
        call_one ft_80084EEC
        pad_to  0x800F88D0
ftPv_SpecialNLoop_Phys:
        call_one ft_80084F3C
        pad_to  0x800F88F0
ftPv_SpecialAirNLoop_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8910
ftPv_SpecialNEnd_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8930
ftPv_SpecialAirNEnd_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8950
ftPv_SpecialNCapture0_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8970
ftPv_SpecialNCapture_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8990
ftPv_SpecialNCapture1_Phys:
        call_one ft_80084EEC
        pad_to  0x800F89B0
ftPv_SpecialAirNCapture_Phys:
        call_one ft_80084EEC
        pad_to  0x800F89D0
ftPv_Eat_Phys:
        call_one ft_80084F3C
        pad_to  0x800F89F0
ftPv_SpecialAirNCaptured_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8A10
ftPv_EatWait_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8A30
ftPv_SpecialAirNCaptureWait_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8A50
ftPv_SpecialNSpit0_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8A70
ftPv_SpecialNSpit_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8A90
ftPv_SpecialNSpit1_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8AB0
ftPv_SpecialAirNSpit_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8AD0
ftPv_SpecialNDrink0_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8AF0
ftPv_SpecialNDrink_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8B10
ftPv_SpecialNDrink1_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8B30
ftPv_SpecialAirNDrink_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8B50
ftPv_EatTurn_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8B70
ftPv_SpecialAirNCaptureTurn_Phys:
        call_one ft_80084EEC
        pad_to  0x800F8B90
ftPv_EatWalk_Phys:
        call_one ftWalkCommon_800E0060
        pad_to  0x800F8BB0
ftPv_EatJump1_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8BD0
ftPv_EatJump2_Phys:
        call_one ftCo_Jump_Phys_Inner
        pad_to  0x800F8BF0
ftPv_EatLanding_Phys:
        call_one ft_80084F3C
        pad_to  0x800F8C10
ftPv_SpecialN_Coll:
        coll    ft_8008403C, 0x6588
        pad_to  0x800F8C38
ftPv_SpecialAirN_Coll:
        coll    ft_80082C74, 0x6638
        pad_to  0x800F8C60
ftPv_SpecialNLoop_Coll:
        coll    ft_8008403C, 0x66E8
        pad_to  0x800F8C88
ftPv_SpecialAirNLoop_Coll:
        coll    ft_80082C74, 0x6798
        pad_to  0x800F8CB0
ftPv_SpecialNEnd_Coll:
        coll    ft_8008403C, 0x6848
        pad_to  0x800F8CD8
ftPv_SpecialAirNEnd_Coll:
        coll    ft_80082C74, 0x68A8
        pad_to  0x800F8D00
ftPv_SpecialNCapture0_Coll:
        coll    ft_8008403C, 0x6908
        pad_to  0x800F8D28
ftPv_SpecialNCapture_Coll:
        coll    ft_8008403C, 0x697C
        pad_to  0x800F8D50
ftPv_SpecialNCapture1_Coll:
        coll    ft_80082C74, 0x69E8
        pad_to  0x800F8D78
ftPv_SpecialAirNCapture_Coll:
        coll    ft_80082C74, 0x6A5C
        pad_to  0x800F8DA0
ftPv_Eat_Coll:
        coll    ft_8008403C, 0x6AC8
        pad_to  0x800F8DC8
ftPv_SpecialAirNCaptured_Coll:
        coll    ft_80082C74, 0x6B3C
        pad_to  0x800F8DF0
ftPv_EatWait_Coll:
        coll    ft_8008403C, 0x6BB0
        pad_to  0x800F8E18
ftPv_SpecialAirNCaptureWait_Coll:
        coll    ft_80082C74, 0x6528
        pad_to  0x800F8E40
ftPv_SpecialNSpit0_Coll:
        coll    ft_8008403C, 0x6C24
        pad_to  0x800F8E68
ftPv_SpecialNSpit_Coll:
        coll    ft_8008403C, 0x6C98
        pad_to  0x800F8E90
ftPv_SpecialNSpit1_Coll:
        coll    ft_80082C74, 0x6D0C
        pad_to  0x800F8EB8
ftPv_SpecialAirNSpit_Coll:
        coll    ft_80082C74, 0x6D80
        pad_to  0x800F8EE0
ftPv_SpecialNDrink0_Coll:
        coll    ft_8008403C, 0x6DF4
        pad_to  0x800F8F08
ftPv_SpecialNDrink_Coll:
        coll    ft_8008403C, 0x6E68
        pad_to  0x800F8F30
ftPv_SpecialNDrink1_Coll:
        coll    ft_80082C74, 0x6EDC
        pad_to  0x800F8F58
ftPv_SpecialAirNDrink_Coll:
        coll    ft_80082C74, 0x6F50
        pad_to  0x800F8F80
ftPv_EatTurn_Coll:
        coll    ft_8008403C, 0x6FC4
        pad_to  0x800F8FA8
ftPv_SpecialAirNCaptureTurn_Coll:
        coll    ft_80082C74, 0x702C
        pad_to  0x800F8FD0
ftPv_EatWalk_Coll:
        coll    ft_8008403C, 0x6450
        pad_to  0x800F8FF8
ftPv_EatJump1_Coll:
        coll    ft_8008403C, 0x6450
        pad_to  0x800F9020
ftPv_EatJump2_Coll:
        coll    ft_80082C74, 0x6528
        pad_to  0x800F9048
ftPv_EatLanding_Coll:
        coll    ft_8008403C, 0x6450
        pad_to  0x800F9070
ftPv_SpecialN_800F9070:
        lwz     %r3, 0x2C(%r3)
        lis     %r4, 0x800F
        addi    %r4, %r4, -0x18B4
        stw     %r4, 0x21E8(%r3)
        lis     %r4, 0x800F
        addi    %r4, %r4, -0x1848
        stw     %r4, 0x21E0(%r3)
        blr
        pad_to  0x800F9090
ftPv_SpecialN_800F9090:
        enter   24
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1A60(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 4
        bne     9f
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 4
        bne     9f
        lwz     %r0, 0x10(%r31)
        li      %r4, 0
        cmpwi   %r0, 357
        beq     1f
        cmpwi   %r0, 375
        bne     2f
1:      li      %r4, 1
2:      lwz     %r3, 0x1A60(%r31)
        lfs     %f1, K0(%r2)
        bl      it_802F28C8
        li      %r0, 0
        stw     %r0, 0x1A64(%r31)
        stw     %r0, 0x1A60(%r31)
9:      lwz     %r31, 0x14(%r1)
        leave   24
