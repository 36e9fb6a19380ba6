# The party ball's dropped physics and its thrown and dropped collisions
# written from their steps at their guest addresses, for the lockstep tests
# of their ports: the opening decision with its sound carried out inline at
# each of its sites, the soft landing's rest pose handed to the setter. The
# callees are host stand-ins; the constants sit in a table behind the code.
        .set    BASE, 0x8028A9B4

        .include "item_kind_guest.inc"

        .macro  dconst reg, name
        lis     %r12, \name@ha
        lfd     \reg, \name@l(%r12)
        .endm

        # The decision with its sound: r31 the GObj, r30 the record, \attrs
        # the attribute block.
        .macro  decide_with_sound attrs
        mr      %r3, %r31
        lwz     %r7, 0x0C(\attrs)
        lwz     %r6, 0x08(\attrs)
        lwz     %r5, 0x00(\attrs)
        lwz     %r4, 0x04(\attrs)
        bl      it_8028A114
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, 294
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r31
        bl      it_8028A544
        b       2f
1:      mr      %r3, %r31
        bl      it_8028AC74
2:
        .endm

        .text
        .globl  itKusudama_UnkMotion6_Phys
itKusudama_UnkMotion6_Phys:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r3, 8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lis     %r4, 0x804D6D28@ha
        lwz     %r4, 0x804D6D28@l(%r4)
        lfs     %f1, 0x68(%r4)
        lwz     %r3, 8(%r1)
        bl      it_80274658
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        at      0x8028AA00
        .globl  itKusudama_UnkMotion5_Coll
itKusudama_UnkMotion5_Coll:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     .Lthrown_ceiling
        decide_with_sound %r29
        b       .Lthrown_done
.Lthrown_ceiling:
        mr      %r3, %r31
        bl      it_802763E0
        cmpwi   %r3, 0
        beq     .Lthrown_wall
        lfs     %f1, 0x44(%r30)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     .Lthrown_done
        stfs    %f0, 0x44(%r30)
        b       .Lthrown_done
.Lthrown_wall:
        mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 0
        beq     .Lthrown_done
        decide_with_sound %r29
.Lthrown_done:
        li      %r3, 0
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        blr

# The constants, where the Dropped callback would begin.
        at      0x8028AB28
PI:             .double 3.141592653589793
TWO:            .double 2.0
ZERO:           .float  0.0

        at      0x8028AB64
        .globl  itKusudama_UnkMotion6_Coll
itKusudama_UnkMotion6_Coll:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     .Ldropped_done
        lfs     %f1, 0x44(%r30)
        fabs    %f1, %f1
        lfs     %f0, 0x2C(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     .Ldropped_settle
        decide_with_sound %r29
        b       .Ldropped_done
.Ldropped_settle:
        mr      %r3, %r30
        bl      it_802762B0
        const   %f0, ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        mr      %r3, %r31
        bl      it_8026B390
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        dconst  %f1, PI
        dconst  %f0, TWO
        fdiv    %f1, %f1, %f0
        frsp    %f1, %f1
        mr      %r3, %r31
        bl      it_80289910
.Ldropped_done:
        li      %r3, 0
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        blr
