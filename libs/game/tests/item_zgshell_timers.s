# The walking enemy's shell's per-frame steps written from their steps at
# their guest addresses: the sliding effect and capsule pause timers, the
# landing of the airborne states, the bounce timer, the ground slide's
# animation and physics, the slope slide's physics and the climb-out
# animation. The constants lie in the small data the test fills (offsets
# from r2 below).
        .set    BASE, 0x802DDB38
        .set    ONE, 0x7000
        .set    ZERO, 0x7004
        .set    MINUS_ONE, 0x7008
        .set    RADIANS, 0x7024

        .macro  at addr
        .org    \addr - BASE
        .endm

# r31 the GObj, r30 the item record, r29 the attribute block, r28 the state;
# the registers from \low up are kept.
        .macro  frame size, low=28
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    \low, \size-4*(32-\low)(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .if     \low <= 28
        lwz     %r28, 0x24(%r30)
        .endif
        .endm

        .macro  unframe size, low=28
        lwz     %r0, \size+4(%r1)
        lmw     \low, \size-4*(32-\low)(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  call fn
        mr      %r3, %r31
        bl      \fn
        .endm

        .macro  setbits field, mask
        lbz     %r0, \field(%r30)
        ori     %r0, %r0, \mask
        stb     %r0, \field(%r30)
        .endm

        .macro  clearbits field, mask
        lbz     %r0, \field(%r30)
        andi.   %r0, %r0, 0xFF & ~\mask
        stb     %r0, \field(%r30)
        .endm

# Branches to \target when the state r28 is at most 10 and its bit is in \mask.
        .macro  in_set mask, target
        cmplwi  %r28, 10
        bgt     .Lis\@
        li      %r0, 1
        slw     %r0, %r0, %r28
        andi.   %r0, %r0, \mask
        bne     \target
.Lis\@:
        .endm

# f1 = |vx|, the value loaded again for the negation.
        .macro  abs_vx
        lfs     %f1, 0x40(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     .Lav\@
        lfs     %f1, 0x40(%r30)
        fneg    %f1, %f1
.Lav\@:
        .endm

# The slide entry for the ground or the air by +0xC0.
        .macro  slide_by_air
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     .Lsa\@
        call    it_802DEC80
        b       .Lse\@
.Lsa\@:
        call    it_802DE6F0
.Lse\@:
        .endm

# The reactions' common end: a push-back in state 11, else the capsule pause.
        .macro  reaction_end owner
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 11
        bne     .Lre\@
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        call    it_802DF9F8
        b       .Lrd\@
.Lre\@:
        .if     \owner
        call    it_8027236C
        call    it_802756D0
        slide_by_air
        .else
        call    it_802756D0
        .endif
        setbits 0xE08, 0x80
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027570C
.Lrd\@:
        .endm

# Dirty marking of the joint in \reg, which is nonzero.
        .macro  mark_dirty reg
        lwz     %r0, 0x14(\reg)
        andis.  %r12, %r0, 0x0200
        bne     .Lmd\@
        andis.  %r12, %r0, 0x0080
        bne     .Lmc\@
        andi.   %r12, %r0, 0x40
        bne     .Lmd\@
.Lmc\@:
        mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
.Lmd\@:
        .endm

# The getter's check of the joint in \reg.
        .macro  get_check reg
        cmplwi  \reg, 0
        bne     .Lgc\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 730
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
.Lgc\@:
        .endm

# The y rotation of the joint in \reg set to f1 degrees (f1 kept in f31).
        .macro  set_rotation reg
        cmplwi  \reg, 0
        bne     .Lsr1\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 660
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
.Lsr1\@:
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0002
        beq     .Lsr2\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 661
        lis     %r5, 0x803F8788@ha
        addi    %r5, %r5, 0x803F8788@l
        bl      __assert
.Lsr2\@:
        lfs     %f0, RADIANS(%r2)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x20(\reg)
        mark_dirty \reg
        .endm

        .macro  clear_rotation reg
        cmplwi  \reg, 0
        bne     .Lcr1\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 660
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
.Lcr1\@:
        lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0002
        beq     .Lcr2\@
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 661
        lis     %r5, 0x803F8788@ha
        addi    %r5, %r5, 0x803F8788@l
        bl      __assert
.Lcr2\@:
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x20(\reg)
        mark_dirty \reg
        .endm

# f0 = minus +0xCCC, f2 = fmuls(d, attr[+0x14]).

# Branches to \target when the f32 in f1 is above 0.0 or unordered.
        .macro  if_left target
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     \target
        bun     \target
        .endm

# The capsule pause timer's steps.
        .macro  pause_timer
        lbz     %r0, 0xE08(%r30)
        andi.   %r0, %r0, 0x80
        beq     .Lpt\@
        lfs     %f1, 0xDFC(%r30)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDFC(%r30)
        lfs     %f1, 0xDFC(%r30)
        if_left .Lpt\@
        clearbits 0xE08, 0x80
        lfs     %f0, 0x28(%r29)
        stfs    %f0, 0xDFC(%r30)
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027572C
        lbz     %r0, 0xE08(%r30)
        andi.   %r0, %r0, 0x40
        beq     .Lpt\@
        call    it_802756E0
.Lpt\@:
        .endm

# The sliding effect's steps with the offset at \local.
        .macro  effect_timer local
        lfs     %f1, 0xDF8(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     .Let1\@
        bun     .Let1\@
        lwz     %r7, 0x28(%r31)
        lwz     %r3, 0x3C(%r29)
        lwz     %r4, 0x40(%r29)
        lwz     %r5, 0x44(%r29)
        stw     %r3, \local(%r1)
        stw     %r4, \local+4(%r1)
        stw     %r5, \local+8(%r1)
        lfs     %f0, \local(%r1)
        lfs     %f1, 0x2C(%r30)
        fneg    %f1, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, \local(%r1)
        mr      %r3, %r31
        addi    %r4, %r30, 0xBC0
        li      %r5, 2
        li      %r6, 0x405
        addi    %r8, %r1, \local
        crclr   6
        bl      efAsync_Spawn
        lfs     %f0, 0x38(%r29)
        stfs    %f0, 0xDF8(%r30)
        b       .Let2\@
.Let1\@:
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDF8(%r30)
.Let2\@:
        .endm

# The slide timer's steps.
        .macro  slide_timer
        lfs     %f1, 0xDF4(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lst1\@
        bun     .Lst1\@
        lbz     %r0, 0xDCD(%r30)
        andi.   %r0, %r0, 0x04
        bne     .Lst2\@
        call    it_80275444
        b       .Lst2\@
.Lst1\@:
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDF4(%r30)
.Lst2\@:
        .endm

        .macro  zero_velocity
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        .endm

        .macro  stompable
        call    it_80274CAC
        lis     %r0, 0x802DFE7C@h
        ori     %r0, %r0, 0x802DFE7C@l
        stw     %r0, 0xD30(%r30)
        .endm

# The stop sequence.
        .macro  stop
        call    it_8026B390
        call    it_80275444
        call    it_802756E0
        zero_velocity
        li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 1
        bl      Item_80268E5C
        clearbits 0xE1C, 0x80
        stompable
        .endm

        .text
        .globl  it_802DDB38
it_802DDB38:
        frame   48, 29
        effect_timer 24
        unframe 48, 29

        at      0x802DDBE8
        .globl  it_802DDBE8
it_802DDBE8:
        frame   24
        pause_timer
        unframe 24

        at      0x802DDC8C
        .globl  fn_802DDC8C
fn_802DDC8C:
        frame   32
        mr      %r3, %r31
        addi    %r4, %r30, 0xC0C
        bl      it_80275D5C
        abs_vx
        lfs     %f0, 0x08(%r29)
        fcmpo   %cr0, %f1, %f0
        blt     1f
        call    it_802DE6F0
        b       9f
1:      zero_velocity
        call    it_80277040
        cmpwi   %r3, 0
        beq     2f
        call    it_2725_Logic11_EnteredAir
        b       9f
2:      call    it_802DE0F0
9:      unframe 32

        at      0x802DE35C
        .globl  itVerozez_UnkMotion1_Anim
itVerozez_UnkMotion1_Anim:
        frame   24
        lbz     %r0, 0xE1C(%r30)
        andi.   %r0, %r0, 0x80
        beq     9f
        lbz     %r0, 0xDD0(%r30)
        andi.   %r0, %r0, 0x80
        bne     9f
        lfs     %f1, 0xE04(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        bun     1f
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE04(%r30)
        b       9f
1:      stompable
9:      li      %r3, 0
        unframe 24

        at      0x802DE884
        .globl  itVerozez_UnkMotion6_Anim
itVerozez_UnkMotion6_Anim:
        frame   64
        slide_timer
        pause_timer
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 6
        beq     1f
        cmpwi   %r0, 5
        bne     2f
1:      effect_timer 32
2:      li      %r3, 0
        unframe 64

        at      0x802DEA0C
        .globl  itVerozez_UnkMotion6_Phys
itVerozez_UnkMotion6_Phys:
        frame   40
        abs_vx
        lfs     %f0, 0x08(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        bun     1f
        lbz     %r0, 0xDCA(%r30)
        andi.   %r0, %r0, 0x04
        bne     1f
        call    it_8026B390
        call    it_802725D4
        call    it_802754D4
1:      abs_vx
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        bun     9f
        zero_velocity
        call    it_80277040
        cmpwi   %r3, 0
        beq     2f
        call    it_2725_Logic11_EnteredAir
        b       9f
2:      stop
9:      unframe 40

        at      0x802DEF80
        .globl  itVerozez_UnkMotion9_Phys
itVerozez_UnkMotion9_Phys:
        frame   48
        abs_vx
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        bun     1f
        zero_velocity
        stop
1:      lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0xE20(%r30)
        fcmpo   %cr0, %f1, %f0
        bne     2f
        lfs     %f1, 0x50(%r30)
        lfs     %f0, 0xE24(%r30)
        fcmpo   %cr0, %f1, %f0
        bne     2f
        zero_velocity
        stop
2:      lfs     %f0, 0x4C(%r30)
        stfs    %f0, 0xE20(%r30)
        lfs     %f0, 0x50(%r30)
        stfs    %f0, 0xE24(%r30)
        unframe 48

        at      0x802DF724
        .globl  itVerozez_UnkMotion11_Anim
itVerozez_UnkMotion11_Anim:
        frame   80, 27
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r28, 0x28(%r31)
        cmplwi  %r28, 0
        bne     11f
        lis     %r3, 0x804D5670@ha
        addi    %r3, %r3, 0x804D5670@l
        li      %r4, 1041
        lis     %r5, 0x804D5678@ha
        addi    %r5, %r5, 0x804D5678@l
        bl      __assert
11:     lfs     %f0, RADIANS(%r2)
        lfs     %f1, 0xE00(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x20(%r28)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x20(%r28)
        mark_dirty %r28
        lwz     %r3, 0xE0C(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xE0C(%r30)
1:      call    it_80272C6C
        cmpwi   %r3, 0
        beq     5f
        lfs     %f0, 0x44(%r30)
        stfs    %f0, 16(%r1)
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 4(%r3)
        mr      %r4, %r30
        bl      it_802DFFB8
        lwz     %r3, 0xE14(%r30)
        cmpwi   %r3, 0
        beq     2f
        subi    %r0, %r3, 1
        stw     %r0, 0xE14(%r30)
        b       8f
2:      lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     4f
        lwz     %r27, 0xCC(%r30)
        lfs     %f1, 0x44(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     3f
        lfs     %f0, 0x14(%r27)
        stfs    %f0, 0x44(%r30)
        b       8f
3:      lfs     %f0, 0x10(%r27)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lfs     %f1, 16(%r1)
        lfs     %f0, 0x44(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     8f
        bun     8f
        lfs     %f0, 0x10(%r27)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        b       8f
4:      zero_velocity
        call    it_80276CB8
        b       8f
5:      lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r3, 0x28(%r31)
        li      %r4, 0
        addi    %r5, %r1, 32
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 0
        bl      it_802DFF14
        call    it_802756D0
        lfs     %f0, 0x2C(%r30)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r6, 12(%r1)
        lwz     %r3, 0xE10(%r30)
        addi    %r4, %r1, 32
        li      %r5, 0
        bl      it_802DD7F0
        cmplwi  %r3, 0
        beq     6f
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r30)
        stw     %r0, 0xDD8(%r4)
        li      %r0, -1
        stw     %r0, 0xDD8(%r30)
6:      li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      unframe 80, 27
