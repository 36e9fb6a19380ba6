# The creature ball written from its steps at its guest addresses, for the
# lockstep test of its ports: the removal's live count, the spawn's flags,
# the rest and the closed fall, the bounce steps that turn the ball, the
# slide's facing, the two landings that open the ball, the release, the
# countdown and the hit reactions. Singles in the operand order of the
# steps; constants in a table behind the code.
        .set    BASE, 0x802978DC

        .include "item_kind_guest.inc"

        .macro  open size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  close size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  open31 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        .endm

        .macro  close31 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

# A bounce step that turns the ball when the bounce changed its speed.
        .macro  bounce_then_face landing
        open    32
        stfd    %f31, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f31, 0x40(%r31)
        lis     %r4, \landing@ha
        addi    %r4, %r4, \landing@l
        bl      it_8026E15C
        lfs     %f0, 0x40(%r31)
        fcmpu   %cr0, %f31, %f0
        beq     1f
        mr      %r3, %r30
        bl      it_80272980
1:      li      %r3, 0
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lfd     %f31, 16(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr
        .endm

# The landing of a thrown or open ball: stop, then open it unless it is
# open already, enter `state`, and install the release hook.
        .macro  open_ball state, box
        open    40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026B3A8
        .if     \box
        mr      %r3, %r30
        addi    %r4, %r31, 0xC0C
        bl      it_80275D5C
        .endif
        lbz     %r0, 0xDCB(%r31)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0xDCB(%r31)
        li      %r0, 0
        stw     %r0, 0xD5C(%r31)
        stw     %r0, 0x48(%r31)
        stw     %r0, 0x44(%r31)
        stw     %r0, 0x40(%r31)
        mr      %r3, %r30
        bl      it_80274740
        lbz     %r0, 0xDD4(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 1
        bl      Item_80268E5C
        b       2f
1:      lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0(%r4)
        stfs    %f0, 0xD44(%r31)
        lbz     %r0, 0xDD4(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDD4(%r31)
        mr      %r3, %r30
        addi    %r4, %r31, 0xBC0
        li      %r5, 0
        li      %r6, 1097
        lwz     %r7, 0x28(%r30)
        crclr   6
        bl      efAsync_Spawn
        mr      %r3, %r31
        li      %r4, 268
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
2:      lis     %r3, itTrovel_OnAccessory@ha
        addi    %r3, %r3, itTrovel_OnAccessory@l
        stw     %r3, 0xD20(%r31)
        close   40
        .endm

# The countdown: 1 when it has run out, else one frame less.
        .macro  count_down
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lis     %r5, ZERO@ha
        lfs     %f0, ZERO@l(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 1
        beqlr
        lfs     %f0, ONE@l(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr
        .endm

        .macro  hit_reaction
        open31  24
        mr      %r31, %r3
        bl      it_8026B3A8
        mr      %r3, %r31
        bl      it_802725D4
        mr      %r3, %r31
        bl      itColl_BounceOffVictim
        li      %r3, 0
        close31 24
        .endm

        .text
        .globl  itTrovel_Destroyed
itTrovel_Destroyed:
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDD4(%r4)
        rlwinm. %r0, %r0, 0, 25, 25
        bnelr
        lis     %r4, 0x804A
        lwz     %r5, 0x0C80(%r4)
        subi    %r5, %r5, 1
        stw     %r5, 0x0C80(%r4)
        blr

        at      0x80297904
        .globl  itTrovel_Spawned
itTrovel_Spawned:
        small_open
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDD4(%r4)
        clrlwi  %r0, %r0, 25
        stb     %r0, 0xDD4(%r4)
        lbz     %r0, 0xDD4(%r4)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0xDD4(%r4)
        bl      itTrovel_802979D4
        small_close

        at      0x80297944
        .globl  itTrovel_80297944
itTrovel_80297944:
        open    32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026B390
        li      %r0, 0
        stw     %r0, 0x48(%r31)
        stw     %r0, 0x44(%r31)
        stw     %r0, 0x40(%r31)
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        close   32

        at      0x802979D4
        .globl  itTrovel_802979D4
itTrovel_802979D4:
        small_open
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDD4(%r4)
        rlwinm. %r0, %r0, 0, 24, 24
        li      %r4, 1
        li      %r5, 1
        beq     1f
        li      %r5, 2
1:      bl      Item_80268E5C
        small_close

        at      0x80297A54
        .globl  itTrovel_Motion1_Coll
itTrovel_Motion1_Coll:
        bounce_then_face itTrovel_80297944

        at      0x80297BB8
        .globl  itTrovel_DmgDealt
itTrovel_DmgDealt:
        hit_reaction

        at      0x80297BF8
        .globl  itTrovel_EnteredAir
itTrovel_EnteredAir:
        open31  24
        lwz     %r31, 0x2C(%r3)
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        lfs     %f1, 0x40(%r31)
        lfs     %f0, 0x7C(%r31)
        fadds   %f1, %f1, %f0
        lfs     %f0, 0x88(%r31)
        fadds   %f1, %f0, %f1
        const   %f2, MINUS_ONE
        fneg    %f3, %f2
        fsub    %f0, %f3, %f3
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        fmr     %f0, %f3
        beq     1f
        fmr     %f0, %f2
1:      stfs    %f0, 0x2C(%r31)
        fcmpu   %cr0, %f0, %f2
        li      %r4, 1
        bne     2f
        li      %r4, -1
2:      addi    %r3, %r31, 0x378
        bl      mpCollSetFacingDir
        close31 24

        at      0x80297CC4
        .globl  itTrovel_80297CC4
itTrovel_80297CC4:
        open_ball 5, 1

        at      0x80297DD8
        .globl  itTrovel_OnAccessory
itTrovel_OnAccessory:
        open31  32
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0xD44(%r31)
        lfs     %f0, 4(%r4)
        fcmpu   %cr0, %f1, %f0
        bne     9f
        bl      it_8027AB64
        lbz     %r0, 0xDD4(%r31)
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0xDD4(%r31)
9:      close31 32

        at      0x80297E28
        .globl  itTrovel_Motion5_Anim
itTrovel_Motion5_Anim:
        count_down

        at      0x80297E8C
        .globl  itTrovel_80297E8C
itTrovel_80297E8C:
        open_ball 6, 0

        at      0x80297F94
        .globl  itTrovel_Motion6_Anim
itTrovel_Motion6_Anim:
        count_down

        at      0x80297FF8
        .globl  itTrovel_Motion6_Coll
itTrovel_Motion6_Coll:
        bounce_then_face itTrovel_80297CC4

        at      0x80298060
        .globl  itTrovel_Clanked
itTrovel_Clanked:
        hit_reaction

        at      0x802980D4
        .globl  itTrovel_HitShield
itTrovel_HitShield:
        hit_reaction

        at      0x80298114
        .globl  itTrovel_ShieldBounced
itTrovel_ShieldBounced:
        open31  24
        mr      %r31, %r3
        bl      it_8026B3A8
        mr      %r3, %r31
        bl      itColl_BounceOffShield
        close31 24

        at      0x80298170
ONE:            .float  1.0
MINUS_ONE:      .float  -1.0
ZERO:           .float  0.0
