# The ECB load and the five grounded situation drivers at their guest
# addresses, written from their steps (the drivers' blocks at the offsets the
# steps give), with stand-ins at the addresses of their callees: each stand-in logs its id, r3, r4 and r5 at
# the cursor kept at 0x80510000, so a wrong argument shows as a different
# store. (Inside a lockstep check the port side's callees see the check's
# own return address, so the return addresses are tested on the port
# fixture instead.) The ECB loaders also write a bottom point and
# OR the word at 0x80510004 into the control bits; the pass returns
# 0x100 + its flag word; the step end clobbers r3.
        .text
        # The start of the code, kept local: a global name here would hide
        # the guest function at this address (mpCollPrev) as a callee.
        .globl  mpColl_LoadECB
sub21_collision_step:

        .macro  pad_to addr
        .fill   (\addr - 0x80041C8C - (. - sub21_collision_step)) / 4, 4, 0x4E800020
        .endm

        .macro  log_call id
        lis     %r11, 0x8051
        lwz     %r12, 0(%r11)
        li      %r0, \id
        stw     %r0, 0(%r12)
        stw     %r3, 4(%r12)
        stw     %r4, 8(%r12)
        stw     %r5, 12(%r12)
        addi    %r12, %r12, 16
        stw     %r12, 0(%r11)
        .endm

        .macro  load_ecb id
        log_call \id
        lis     %r0, 0x4110
        stw     %r0, 0x8C(%r3)
        lis     %r0, 0x4100
        stw     %r0, 0x90(%r3)
        lwz     %r0, 4(%r11)
        lwz     %r12, 0x130(%r3)
        or      %r12, %r12, %r0
        stw     %r12, 0x130(%r3)
        blr
        .endm

        # The ECB reload both share: keep the bottom point of the target box
        # in \fx, \fy while bit 0x10 of the control word is set, load it from
        # the source (joints with the option bits), put the kept point back
        # when the bit is set now, then sanitise.
        .macro  reload_ecb c, fx, fy, bits
        lwz     %r0, 0x130(\c)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     1f
        lfs     \fx, 0x8C(\c)
        lfs     \fy, 0x90(\c)
1:      lwz     %r0, 0x104(\c)
        cmpwi   %r0, 1
        bne     2f
        mr      %r3, \c
        li      %r4, \bits
        bl      mpColl_LoadECB_JObj
        b       3f
2:      mr      %r3, \c
        bl      mpColl_LoadECB_Fixed
3:      lwz     %r0, 0x130(\c)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     4f
        stfs    \fx, 0x8C(\c)
        stfs    \fy, 0x90(\c)
4:      mr      %r3, \c
        bl      mpColl_80042384
        .endm

mpCollPrev:
        log_call 1
        blr
        pad_to  0x80042384
mpColl_80042384:
        log_call 4
        blr
        pad_to  0x800424DC
mpColl_LoadECB_JObj:
        load_ecb 2
        pad_to  0x8004293C
mpColl_LoadECB_Fixed:
        load_ecb 3
        pad_to  0x80042D24
mpColl_LoadECB:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        reload_ecb %r31, %f31, %f30, 6
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lfd     %f30, 24(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        pad_to  0x80043324
mpCollEnd:
        log_call 6
        li      %r3, 0x0E0E
        blr
        pad_to  0x80043754
mpColl_80043754:
        log_call 5
        addi    %r3, %r5, 0x100
        blr

        .macro  driver addr, callback, flags, bits
        pad_to  \addr
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        bl      mpCollPrev
        reload_ecb %r30, %f30, %f31, \bits
        lwz     %r3, 0x134(%r30)
        li      %r0, 0
        stw     %r3, 0x138(%r30)
        stw     %r0, 0x134(%r30)
        lfs     %f1, 0xA8(%r30)
        lfs     %f0, 0xB0(%r30)
        lfs     %f2, -0x7A08(%r2)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f2
        bge     5f
        lfs     %f1, 0xB8(%r30)
        lfs     %f0, 0xC0(%r30)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f2
        bge     5f
        li      %r0, 1
        stw     %r0, -0x5204(%r13)
        b       6f
5:      li      %r0, 0
        stw     %r0, -0x5204(%r13)
6:      lis     %r3, \callback@ha
        addi    %r3, %r3, \callback@l
        mr      %r4, %r30
        li      %r5, \flags
        bl      mpColl_80043754
        mr      %r31, %r3
        mr      %r3, %r30
        mr      %r4, %r31
        li      %r5, 0
        bl      mpCollEnd
        mr      %r3, %r31
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lfd     %f30, 24(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

        driver  0x8004B108, 0x8004ACE4, 0, 5
        driver  0x8004B2DC, 0x8004ACE4, 2, 5
        driver  0x8004B4B0, 0x8004ACE4, 1, 5
        driver  0x8004B5C4, 0x8004ACE4, 1, 9
        driver  0x8004C750, 0x8004C534, 2, 5
        pad_to  0x8004C864
