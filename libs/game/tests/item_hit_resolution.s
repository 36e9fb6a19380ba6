# The resolution of one item's logged hits, at its guest address, written
# from its steps to the guest's size; the port's blocks begin at each branch
# target and call return marked here. r25 holds the item's GObj, r28 the
# item, r29 the event, r27 its index, r26 the strongest's, r24 the effect
# ids; f27 the event's knockback, f28 the largest.
        .text
        .globl  it_80270E30
        .set    BASE, 0x80270E30
        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0

        .macro  at addr
        .if     . - it_80270E30 != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

it_80270E30:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -168(%r1)
        stfd    %f31, 160(%r1)
        stfd    %f30, 152(%r1)
        stfd    %f29, 144(%r1)
        stfd    %f28, 136(%r1)
        stfd    %f27, 128(%r1)
        stmw    %r24, 96(%r1)
        mr      %r25, %r3
        lis     %r3, 0x804D
        lwz     %r0, 0x6D18(%r3)
        cmplwi  %r0, 0
        beq     exit
        lis     %r3, 0x804A
        lwz     %r28, 0x2C(%r25)
        addi    %r29, %r3, 0x0E70
        lfs     %f28, 0x804DC6DC - SDA2(%r2)
        lis     %r3, 0x803F
        lfs     %f29, 0x804DC6E8 - SDA2(%r2)
        lfd     %f30, 0x804DC6F0 - SDA2(%r2)
        addi    %r30, %r1, 44
        lfd     %f31, 0x804DC6D0 - SDA2(%r2)
        addi    %r24, %r3, 0x1384
        li      %r27, 0
        lis     %r31, 0x4330
        b       loop_test
event:
        at      0x80270E9C
        lwz     %r6, 8(%r29)
        lwz     %r4, 0xCC(%r28)
        lwz     %r0, 0x28(%r6)
        cmplwi  %r0, 0
        beq     from_damage
        stw     %r0, 84(%r1)
        lwz     %r3, 0x804D6D28 - SDA(%r13)
        stw     %r31, 80(%r1)
        lwz     %r0, 0x24(%r6)
        lfd     %f0, 80(%r1)
        stw     %r0, 92(%r1)
        fsubs   %f0, %f0, %f30
        lfs     %f2, 0xA8(%r3)
        lwz     %r0, 0x2C(%r6)
        stw     %r31, 88(%r1)
        fmuls   %f0, %f2, %f0
        lfs     %f1, 0xA4(%r3)
        stw     %r0, 76(%r1)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0xA0(%r3)
        lfd     %f3, 88(%r1)
        stw     %r31, 72(%r1)
        fmadds  %f1, %f2, %f1, %f0
        lfs     %f2, 0x1C(%r4)
        fsubs   %f4, %f3, %f30
        lfd     %f0, 72(%r1)
        fmuls   %f2, %f2, %f1
        lfs     %f3, 0xAC(%r3)
        fmuls   %f4, %f29, %f4
        lfs     %f1, 0xB0(%r3)
        fsubs   %f0, %f0, %f30
        fmadds  %f1, %f3, %f2, %f1
        fmadds  %f27, %f4, %f1, %f0
        b       clamp
from_damage:
        at      0x80270F24
        lwz     %r3, 0xC9C(%r28)
        lwz     %r0, 0xCA0(%r28)
        xoris   %r3, %r3, 0x8000
        lwz     %r5, 0x804D6D28 - SDA(%r13)
        xoris   %r0, %r0, 0x8000
        stw     %r3, 84(%r1)
        lwz     %r3, 0x24(%r6)
        stw     %r0, 92(%r1)
        lwz     %r0, 0x2C(%r6)
        stw     %r31, 80(%r1)
        lfs     %f0, 0xC(%r6)
        stw     %r31, 88(%r1)
        lfd     %f2, 80(%r1)
        lfd     %f1, 88(%r1)
        fsubs   %f3, %f2, %f31
        stw     %r3, 76(%r1)
        fsubs   %f1, %f1, %f31
        lfs     %f2, 0xA4(%r5)
        stw     %r31, 72(%r1)
        fadds   %f7, %f3, %f1
        stw     %r0, 68(%r1)
        lfd     %f4, 72(%r1)
        stw     %r31, 64(%r1)
        fmuls   %f1, %f0, %f7
        lfs     %f3, 0xA0(%r5)
        fsubs   %f5, %f4, %f30
        lfd     %f0, 64(%r1)
        fmuls   %f1, %f2, %f1
        lfs     %f4, 0x1C(%r4)
        fmuls   %f6, %f29, %f5
        lfs     %f5, 0xAC(%r5)
        fsubs   %f0, %f0, %f30
        fmadds  %f2, %f3, %f7, %f1
        lfs     %f1, 0xB0(%r5)
        fmuls   %f2, %f4, %f2
        fmadds  %f1, %f5, %f2, %f1
        fmadds  %f27, %f6, %f1, %f0
clamp:
        at      0x80270FB8
        lwz     %r3, 0x804D6D28 - SDA(%r13)
        lfs     %f0, 0x9C(%r3)
        fcmpo   %cr0, %f27, %f0
        cror    2, 1, 2
        bne     effect
        fmr     %f27, %f0
effect:
        at      0x80270FD0
        lbz     %r0, 0xDCF(%r28)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     largest
        lwz     %r0, 0x14(%r28)
        cmpwi   %r0, 4
        beq     element
        cmpwi   %r0, 6
        bne     fallback
element:
        at      0x80270FF0
        lfs     %f0, 0xC(%r6)
        stfs    %f0, 24(%r1)
        lwz     %r3, 8(%r29)
        lwz     %r6, 0x2C(%r25)
        lwz     %r0, 0x30(%r3)
        slwi    %r0, %r0, 2
        addi    %r5, %r3, 0x64
        lwzx    %r3, %r24, %r0
        cmpwi   %r3, 1005
        beq     effect_1005
        bge     above_1005
        cmpwi   %r3, 1003
        beq     largest
        bge     effect_id
        cmpwi   %r3, 1000
        beq     effect_1000
        bge     effect_id
        b       largest
above_1005:
        at      0x80271038
        cmpwi   %r3, 1145
        beq     effect_id
        bge     largest
        cmpwi   %r3, 1046
        beq     effect_id
        b       largest
effect_1000:
        at      0x80271050
        crclr   6
        mr      %r4, %r25
        addi    %r6, %r1, 24
        li      %r3, 1000
        bl      efSync_Spawn
        at      0x80271064
        b       largest
effect_id:
        at      0x80271068
        crclr   6
        mr      %r4, %r25
        bl      efSync_Spawn
        at      0x80271074
        b       largest
effect_1005:
        at      0x80271078
        crclr   6
        mr      %r4, %r25
        addi    %r6, %r6, 0x2C
        bl      efSync_Spawn
        at      0x80271088
        b       largest
fallback:
        at      0x8027108C
        lwz     %r3, 0x64(%r6)
        mr      %r4, %r25
        lwz     %r0, 0x68(%r6)
        mr      %r5, %r30
        crclr   6
        stw     %r3, 44(%r1)
        li      %r3, 1000
        stw     %r0, 48(%r1)
        lwz     %r0, 0x6C(%r6)
        stw     %r0, 52(%r1)
        lwz     %r6, 8(%r29)
        addi    %r6, %r6, 0xC
        bl      efSync_Spawn
largest:
        at      0x802710C0
        fcmpo   %cr0, %f27, %f28
        ble     next_event
        fmr     %f28, %f27
        mr      %r26, %r27
next_event:
        at      0x802710D0
        addi    %r29, %r29, 16
        addi    %r27, %r27, 1
loop_test:
        at      0x802710D8
        lis     %r3, 0x804D
        lwz     %r0, 0x6D18(%r3)
        cmplw   %r27, %r0
        blt     event
        lis     %r3, 0x804A
        slwi    %r4, %r26, 4
        addi    %r0, %r3, 0x0E70
        add     %r29, %r0, %r4
        lwz     %r0, 0(%r29)
        cmpwi   %r0, 2
        beq     item_attacker
        bge     tail
        cmpwi   %r0, 1
        blt     tail
        lwz     %r5, 4(%r29)
        li      %r0, 0
        lbz     %r3, 0xC(%r5)
        stw     %r3, 0xCB0(%r28)
        lwz     %r3, 0(%r5)
        stw     %r3, 0xCEC(%r28)
        stw     %r0, 0xCF0(%r28)
        lfs     %f1, 0x4C(%r28)
        lfs     %f0, 0xB0(%r5)
        fcmpo   %cr0, %f1, %f0
        ble     fighter_b
        lfs     %f0, 0x804DC6DC - SDA2(%r2)
        b       fighter_direction
fighter_b:
        at      0x80271144
        lfs     %f0, 0x804DC6E0 - SDA2(%r2)
fighter_direction:
        at      0x80271148
        stfs    %f0, 0xCCC(%r28)
        mr      %r4, %r25
        lwz     %r3, 0(%r5)
        bl      it_8027B4A4
        at      0x80271158
        b       tail
item_attacker:
        at      0x8027115C
        lwz     %r24, 4(%r29)
        lwz     %r26, 0x518(%r24)
        cmplwi  %r26, 0
        beq     no_owner
        mr      %r3, %r26
        bl      ftLib_IsFighter
        at      0x80271174
        cmpwi   %r3, 0
        beq     no_owner
        lwz     %r3, 0x2C(%r26)
        li      %r0, 0
        lbz     %r3, 0xC(%r3)
        stw     %r3, 0xCB0(%r28)
        stw     %r0, 0xCEC(%r28)
        stw     %r26, 0xCF0(%r28)
        b       attacker_kind
no_owner:
        at      0x80271198
        li      %r3, 6
        li      %r0, 0
        stw     %r3, 0xCB0(%r28)
        stw     %r0, 0xCEC(%r28)
        stw     %r0, 0xCF0(%r28)
attacker_kind:
        at      0x802711AC
        lwz     %r0, 0x10(%r24)
        stw     %r0, 0xCB4(%r28)
        lwz     %r3, 0x4C(%r24)
        lwz     %r0, 0x50(%r24)
        stw     %r3, 0xCE0(%r28)
        stw     %r0, 0xCE4(%r28)
        lwz     %r0, 0x54(%r24)
        stw     %r0, 0xCE8(%r28)
        lfs     %f2, 0x40(%r24)
        lfs     %f0, 0x804DC6C8 - SDA2(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     item_speed_kept
        fneg    %f1, %f2
        b       item_speed
item_speed_kept:
        at      0x802711E4
        fmr     %f1, %f2
item_speed:
        at      0x802711E8
        lwz     %r3, 0x804D6D28 - SDA(%r13)
        lfs     %f0, 0x78(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     item_fast
        lfs     %f1, 0x4C(%r28)
        lfs     %f0, 0x4C(%r24)
        fcmpo   %cr0, %f1, %f0
        ble     item_slow_b
        lfs     %f0, 0x804DC6DC - SDA2(%r2)
        b       item_direction
item_slow_b:
        at      0x80271210
        lfs     %f0, 0x804DC6E0 - SDA2(%r2)
        b       item_direction
item_fast:
        at      0x80271218
        lfs     %f0, 0x804DC6C8 - SDA2(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     item_fast_a
        lfs     %f0, 0x804DC6E0 - SDA2(%r2)
        b       item_direction
item_fast_a:
        at      0x8027122C
        lfs     %f0, 0x804DC6DC - SDA2(%r2)
item_direction:
        at      0x80271230
        stfs    %f0, 0xCCC(%r28)
        mr      %r4, %r25
        lwz     %r3, 4(%r24)
        bl      it_8027B508
tail:
        at      0x80271240
        lwz     %r3, 8(%r29)
        lwz     %r0, 0x20(%r3)
        stw     %r0, 0xCAC(%r28)
        stfs    %f28, 0xCC8(%r28)
        lwz     %r3, 8(%r29)
        lwz     %r0, 0x30(%r3)
        stw     %r0, 0xCC4(%r28)
        lwz     %r3, 8(%r29)
        lbz     %r0, 0xDCF(%r28)
        lbz     %r3, 0x43(%r3)
        rlwinm  %r3, %r3, 25, 31, 31
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0xDCF(%r28)
exit:
        at      0x80271274
        lmw     %r24, 96(%r1)
        lwz     %r0, 172(%r1)
        lfd     %f31, 160(%r1)
        lfd     %f30, 152(%r1)
        lfd     %f29, 144(%r1)
        lfd     %f28, 136(%r1)
        lfd     %f27, 128(%r1)
        addi    %r1, %r1, 168
        mtlr    %r0
        blr
        .if     . - it_80270E30 != 1132
        .error  "the resolution's size is not the guest's"
        .endif
