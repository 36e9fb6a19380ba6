# The Wembel's short state functions written from their steps at their
# guest addresses, for the lockstep tests of their ports: the rest and wait
# states, the walk entries and loops, the air steps, the landing and the
# pause entry, the catch and hold states, the capture callback, the early
# release, the carried, dropped and thrown events, the recoil entry and
# the defeats, the shared ones at each of their addresses.
        .set    BASE, 0x802D9DDC

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .macro  enter0 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        .endm
        .macro  leave0 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  enter1 size
        enter0  \size
        stw     %r31, \size-4(%r1)
        .endm
        .macro  leave1 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  item_only
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm
        .macro  addr reg, sym
        lis     \reg, \sym@ha
        addi    \reg, \reg, \sym@l
        .endm
        .macro  state n, bits
        mr      %r3, %r31
        li      %r4, \n
        li      %r5, \bits
        bl      Item_80268E5C
        .endm
        .macro  rest_steps
        mr      %r3, %r31
        bl      it_8027CAD8
        mr      %r3, %r31
        bl      it_8026D5CC
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        mr      %r3, %r31
        bl      it_80275270
        state   0, 2
        .endm
        .macro  restart n, bits, frame=32
        enter1  \frame
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        state   \n, \bits
1:      li      %r3, 0
        leave1  \frame
        .endm
        .macro  at_end_call callee
        enter1  24
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \callee
1:      li      %r3, 0
        leave1  24
        .endm
        .macro  step_then_zero step, callback
        enter1  32
        mr      %r31, %r3
        addr    %r4, \callback
        bl      \step
        mr      %r3, %r31
        bl      it_8027C794
        leave1  32
        .endm
        .macro  one_call callee
        enter0  8
        bl      \callee
        leave0  8
        .endm
        .macro  zero
        li      %r3, 0
        blr
        .endm
        .macro  walk_entry first, second, n
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r4, 0(%r29)
        lfs     %f0, 4(%r4)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, \first(%r30)
        stw     %r0, \second(%r30)
        bl      it_802756E0
        lwz     %r0, 0x18(%r29)
        stw     %r0, 0xE20(%r30)
        li      %r0, 60
        stw     %r0, 0xE18(%r30)
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        state   \n, 1
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lmw     %r29, 36(%r1)
        addi    %r1, %r1, 48
        blr
        .endm
        .macro  catch_entry n
        enter2  32
        item_only
        bl      it_80273454
        state   \n, 2
        mr      %r3, %r30
        li      %r4, 313
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r30
        li      %r4, 1
        addr    %r5, it_802DB358
        addr    %r6, ftCo_800C78B0
        bl      it_80274F28
        li      %r0, 0
        stw     %r0, 0xE24(%r30)
        leave2  32
        .endm
        .macro  catch_end
        enter2  40
        item_only
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      it_8026D5CC
        lwz     %r0, 0xE24(%r30)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      it_802DB8A8
        b       9f
1:      rest_steps
9:      li      %r3, 0
        leave2  40
        .endm
        .macro  release_then n
        enter1  32
        mr      %r31, %r3
        li      %r4, 0
        li      %r5, 1
        bl      it_802DBAF0
        state   \n, 2
        leave1  32
        .endm

        .text
        .globl  it_802D9DDC
it_802D9DDC:
        enter1  40
        mr      %r31, %r3
        bl      it_8027CAD8
        mr      %r3, %r31
        bl      it_8026D5CC
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        mr      %r3, %r31
        bl      it_80275270
        state   0, 2
        leave1  40

        at      0x802D9E38
        .globl  itWembel_UnkMotion0_Anim
itWembel_UnkMotion0_Anim:
        restart 0, 2

        at      0x802D9E80
        .globl  itWembel_UnkMotion0_Phys
itWembel_UnkMotion0_Phys:
        enter1  24
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xE20(%r4)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE20(%r4)
        b       3f
1:      lwz     %r0, 0xE0C(%r4)
        cmpwi   %r0, 1
        mr      %r3, %r31
        bne     2f
        bl      it_802DA4C0
        b       3f
2:      bl      it_802DA104
3:      mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        leave1  24

        at      0x802D9F9C
        .globl  itWembel_UnkMotion7_Anim
itWembel_UnkMotion7_Anim:
        at_end_call it_802DA104

        at      0x802D9FDC
        .globl  itWembel_UnkMotion7_Phys
itWembel_UnkMotion7_Phys:
        enter2  32
        item_only
        lwz     %r3, 0xE20(%r30)
        cmpwi   %r3, 1
        blt     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE20(%r30)
        b       9f
1:      mr      %r3, %r31
        bl      it_802D9A2C
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      it_802DB074
        b       9f
2:      lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lwz     %r0, 0x18(%r4)
        stw     %r0, 0xE20(%r30)
9:      leave2  32

        at      0x802DA104
        .globl  it_802DA104
it_802DA104:
        walk_entry 0x48, 0x44, 1

        at      0x802DA194
        .globl  itWembel_UnkMotion1_Anim
itWembel_UnkMotion1_Anim:
        restart 1, 0x12

        at      0x802DA4C0
        .globl  it_802DA4C0
it_802DA4C0:
        walk_entry 0x44, 0x48, 2

        at      0x802DA550
        .globl  itWembel_UnkMotion2_Anim
itWembel_UnkMotion2_Anim:
        restart 2, 0x12

        at      0x802DAAD0
        .globl  itWembel_UnkMotion5_Anim
itWembel_UnkMotion5_Anim:
        zero

        at      0x802DAB48
        .globl  itWembel_UnkMotion4_Coll
itWembel_UnkMotion4_Coll:
        step_then_zero it_8026E414, it_802D9DDC

        at      0x802DAB84
        .globl  itWembel_UnkMotion5_Coll
itWembel_UnkMotion5_Coll:
        step_then_zero it_8026E414, it_802DABC0

        at      0x802DABC0
        .globl  it_802DABC0
it_802DABC0:
        enter2  48
        item_only
        li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        stw     %r0, 0xE20(%r30)
        stw     %r0, 0xE10(%r30)
        bl      it_80273454
        mr      %r3, %r30
        bl      it_802762B0
        state   17, 2
        leave2  48

        at      0x802DAC20
        .globl  itWembel_UnkMotion17_Anim
itWembel_UnkMotion17_Anim:
        enter1  40
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_8026D5CC
        rest_steps
1:      li      %r3, 0
        leave1  40

        at      0x802DAC98
        .globl  itWembel_UnkMotion17_Phys
itWembel_UnkMotion17_Phys:
        enter1  24
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        addi    %r3, %r5, 0x40
        addi    %r4, %r5, 0x4CC
        lfs     %f1, 0x2C(%r5)
        bl      it_8027C8D0
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        leave1  24

        at      0x802DACE4
        .globl  itWembel_UnkMotion17_Coll
itWembel_UnkMotion17_Coll:
        enter1  32
        mr      %r31, %r3
        bl      it_8026D564
        mr      %r3, %r31
        bl      it_8027C794
        leave1  32

        at      0x802DAE0C
        .globl  itWembel_UnkMotion3_Anim
itWembel_UnkMotion3_Anim:
        zero

        at      0x802DAE14
        .globl  itWembel_UnkMotion3_Phys
itWembel_UnkMotion3_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr

        at      0x802DAE30
        .globl  itWembel_UnkMotion3_Coll
itWembel_UnkMotion3_Coll:
        step_then_zero it_8026E71C, it_802DA8D8

        at      0x802DAE6C
        .globl  it_802DAE6C
it_802DAE6C:
        enter1  40
        mr      %r31, %r3
        bl      it_80273454
        state   16, 2
        leave1  40

        at      0x802DAFC8
        .globl  itWembel_UnkMotion16_Phys
itWembel_UnkMotion16_Phys:
        blr

        at      0x802DB0F0
        .globl  itWembel_UnkMotion8_Anim
itWembel_UnkMotion8_Anim:
        restart 8, 2

        at      0x802DB358
        .globl  it_802DB358
it_802DB358:
        enter0  8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xD00(%r4)
        stw     %r0, 0xE24(%r4)
        lbz     %r0, 0xDD0(%r4)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDD0(%r4)
        li      %r4, 1
        bl      it_80274ECC
        leave0  8

        at      0x802DB464
        .globl  itWembel_UnkMotion12_Anim
itWembel_UnkMotion12_Anim:
        catch_end

        at      0x802DB570
        .globl  itWembel_UnkMotion12_Coll
itWembel_UnkMotion12_Coll:
        enter2  24
        item_only
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        bl      it_802762B0
        mr      %r3, %r31
        bl      it_80273454
        b       2f
1:      addr    %r4, it_802DAA10
        bl      it_8026D6F4
2:      mr      %r3, %r31
        bl      it_8027C794
        leave2  24

        at      0x802DB5F0
        .globl  it_802DB5F0
it_802DB5F0:
        catch_entry 9

        at      0x802DB670
        .globl  itWembel_UnkMotion9_Anim
itWembel_UnkMotion9_Anim:
        catch_end

        at      0x802DB70C
        .globl  itWembel_UnkMotion9_Phys
itWembel_UnkMotion9_Phys:
        blr

        .globl  itWembel_UnkMotion9_Coll
itWembel_UnkMotion9_Coll:
        step_then_zero it_8026D6F4, it_802DAA10

        at      0x802DB74C
        .globl  it_802DB74C
it_802DB74C:
        catch_entry 10

        at      0x802DB7CC
        .globl  itWembel_UnkMotion10_Anim
itWembel_UnkMotion10_Anim:
        catch_end

        at      0x802DB868
        .globl  itWembel_UnkMotion10_Phys
itWembel_UnkMotion10_Phys:
        blr

        .globl  itWembel_UnkMotion10_Coll
itWembel_UnkMotion10_Coll:
        step_then_zero it_8026D6F4, it_802DAA10

        at      0x802DB8A8
        .globl  it_802DB8A8
it_802DB8A8:
        enter2  40
        item_only
        bl      it_80273454
        li      %r0, 0
        stw     %r0, 0xE20(%r30)
        mr      %r3, %r30
        li      %r4, 315
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r31
        bl      it_80275258
        state   13, 2
        leave2  40

        at      0x802DB914
        .globl  itWembel_UnkMotion13_Anim
itWembel_UnkMotion13_Anim:
        restart 13, 2

        at      0x802DB9B8
        .globl  itWembel_UnkMotion13_Coll
itWembel_UnkMotion13_Coll:
        step_then_zero it_8026D6F4, it_802DAA10

        at      0x802DBA68
        .globl  it_802DBA68
it_802DBA68:
        enter2  48
        item_only
        bl      it_80273454
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 1
        bl      it_802DBAF0
        li      %r0, 120
        stw     %r0, 0xE20(%r30)
        rest_steps
        leave2  48

        at      0x802DBD3C
        .globl  itWembel_UnkMotion14_Phys
itWembel_UnkMotion14_Phys:
        blr

        .globl  itWembel_UnkMotion14_Coll
itWembel_UnkMotion14_Coll:
        step_then_zero it_8026D6F4, it_802DAA10

        at      0x802DBE50
        .globl  itWembel_UnkMotion15_Phys
itWembel_UnkMotion15_Phys:
        blr

        .globl  itWembel_UnkMotion15_Coll
itWembel_UnkMotion15_Coll:
        step_then_zero it_8026D6F4, it_802DAA10

        at      0x802DBE90
        .globl  itWembel_Logic5_PickedUp
itWembel_Logic5_PickedUp:
        release_then 18

        at      0x802DBED4
        .globl  itWembel_UnkMotion18_Anim
itWembel_UnkMotion18_Anim:
        enter1  40
        mr      %r31, %r3
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 1
        bl      it_802DBAF0
        state   18, 2
1:      li      %r3, 0
        leave1  40

        at      0x802DBF2C
        .globl  itWembel_UnkMotion18_Phys
itWembel_UnkMotion18_Phys:
        blr

        .globl  it_2725_Logic5_Dropped
it_2725_Logic5_Dropped:
        enter2  64
        item_only
        bl      it_8027CBA4
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lwz     %r0, 4(%r4)
        stw     %r0, 0xE20(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r0, 0xC1C(%r30)
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0xC24(%r30)
        stw     %r0, 0x28(%r1)
        lwz     %r0, 0xC28(%r30)
        stw     %r0, 0x2C(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lwz     %r0, 0xC20(%r30)
        stw     %r0, 0x20(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      it_80275D5C
        mr      %r3, %r31
        ls      %f1, ZERO
        bl      it_8027C56C
1:      li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        mr      %r3, %r31
        bl      it_80273454
        state   4, 2
        leave2  64

        at      0x802DC000
        .globl  itWembel_Logic5_Thrown
itWembel_Logic5_Thrown:
        enter2  24
        item_only
        bl      it_8027CB3C
        li      %r0, 0
        stw     %r0, 0xE20(%r30)
        state   19, 2
        leave2  24

        at      0x802DC050
        .globl  itWembel_UnkMotion19_Anim
itWembel_UnkMotion19_Anim:
        zero

        .globl  itWembel_UnkMotion19_Phys
itWembel_UnkMotion19_Phys:
        enter0  8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave0  8

        at      0x802DC088
        .globl  itWembel_UnkMotion19_Coll
itWembel_UnkMotion19_Coll:
        enter0  8
        li      %r4, 0
        bl      it_8027C824
        leave0  8

        at      0x802DC0AC
        .globl  it_802DC0AC
it_802DC0AC:
        enter2  40
        item_only
        bl      it_80273454
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lwz     %r0, 4(%r4)
        stw     %r0, 0xE20(%r30)
        li      %r0, 0
        stw     %r0, 0xE10(%r30)
        state   6, 2
        leave2  40

        at      0x802DC114
        .globl  itWembel_UnkMotion6_Anim
itWembel_UnkMotion6_Anim:
        zero

        at      0x802DC310
        .globl  it_802DC310
it_802DC310:
        enter2  24
        item_only
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027B964
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
        state   20, 2
        leave2  24

        at      0x802DC370
        .globl  itWembel_UnkMotion20_Anim
itWembel_UnkMotion20_Anim:
        restart 20, 2, 24

        at      0x802DC3B8
        .globl  itWembel_UnkMotion20_Phys
itWembel_UnkMotion20_Phys:
        blr

        .globl  itWembel_UnkMotion20_Coll
itWembel_UnkMotion20_Coll:
        one_call it_8027C79C

        at      0x802DC3DC
        .globl  it_802DC3DC
it_802DC3DC:
        enter2  24
        item_only
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027BA54
        mr      %r3, %r30
        bl      it_802762BC
        state   21, 3
        leave2  24

        at      0x802DC43C
        .globl  itWembel_UnkMotion21_Anim
itWembel_UnkMotion21_Anim:
        zero

        .globl  itWembel_UnkMotion21_Phys
itWembel_UnkMotion21_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 0x10(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr

        at      0x802DC460
        .globl  itWembel_UnkMotion21_Coll
itWembel_UnkMotion21_Coll:
        one_call it_8027C794

        at      0x802DC480
        .globl  itWembel_Logic5_Destroyed
itWembel_Logic5_Destroyed:
        enter1  24
        mr      %r31, %r3
        li      %r4, 0
        li      %r5, 1
        bl      it_802DBAF0
        mr      %r3, %r31
        bl      it_2725_Logic9_Destroyed
        leave1  24
