# The item-versus-item pass of one item, at its guest address, written from
# its steps to the guest's size; the port's blocks begin at each branch
# target and call return marked here. r26 holds self's GObj, r31 self, r30
# the list GObj, r27 the other item, r29 whether self was passed, r28 the
# clash candidates, r19 the other item's capsule; the doubleword at r1 + 32
# is the conversion slot.
        .text
        .globl  it_802706D0
        .set    BASE, 0x802706D0
        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0

        .macro  at addr
        .if     . - it_802706D0 != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

it_802706D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stfd    %f30, 104(%r1)
        stmw    %r16, 40(%r1)
        mr      %r26, %r3
        li      %r29, 0
        lis     %r24, 0x4330
        lis     %r25, 6
        lwz     %r4, 0x804D782C - SDA(%r13)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x24(%r4)
        lfs     %f30, 0x804DC6C8 - SDA2(%r2)
        lfd     %f31, 0x804DC6D0 - SDA2(%r2)
        b       walk
pair:
        at      0x80270710
        cmplw   %r26, %r30
        lwz     %r27, 0x2C(%r30)
        bne     owners
        li      %r29, 1
        b       next_item
owners:
        at      0x80270724
        lwz     %r0, 0x518(%r31)
        cmplwi  %r0, 0
        bne     same_owner
        lwz     %r0, 0x518(%r27)
        cmplwi  %r0, 0
        bne     same_owner
        lbz     %r0, 0xDCD(%r27)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     same_owner
        lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     next_item
same_owner:
        at      0x80270754
        lwz     %r3, 0x518(%r27)
        bl      ftLib_IsFighter
        at      0x8027075C
        cmpwi   %r3, 0
        beq     same_group
        lwz     %r3, 0x518(%r31)
        bl      ftLib_IsFighter
        at      0x8027076C
        cmpwi   %r3, 0
        beq     same_group
        lwz     %r3, 0x518(%r31)
        lwz     %r4, 0x518(%r27)
        bl      ftLib_IsSamePlayer
        at      0x80270780
        cmpwi   %r3, 0
        beq     same_group
        lbz     %r0, 0xDCD(%r27)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     same_group
        lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     next_item
same_group:
        at      0x802707A0
        bl      gm_8016B168
        at      0x802707A4
        cmpwi   %r3, 0
        beq     candidates
        bl      gm_8016B0D4
        at      0x802707B0
        cmpwi   %r3, 0
        bne     candidates
        lbz     %r0, 0xDCD(%r27)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     candidates
        lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     candidates
        lbz     %r3, 0x20(%r27)
        lbz     %r0, 0x20(%r31)
        cmplw   %r3, %r0
        beq     next_item
candidates:
        at      0x802707E0
        cmpwi   %r29, 0
        beq     attacks
        lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     attacks
        mr      %r23, %r31
        li      %r28, 0
        li      %r20, 0
        lis     %r3, 0x804D6D1C@ha
        addi    %r22, %r3, 0x804D6D1C@l
candidate:
        at      0x80270808
        addi    %r3, %r23, 0x5D4
        mr      %r4, %r3
        lwz     %r0, 0(%r3)
        cmplwi  %r0, 0
        beq     not_candidate
        lwz     %r0, 0x30(%r3)
        cmplwi  %r0, 8
        beq     not_candidate
        lbz     %r0, 0x40(%r3)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     candidate_ground
        lwz     %r0, 0xC0(%r27)
        cmpwi   %r0, 1
        beq     candidate_victims
candidate_ground:
        at      0x80270840
        lbz     %r0, 0x40(%r3)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     not_candidate
        lwz     %r0, 0xC0(%r27)
        cmpwi   %r0, 0
        bne     not_candidate
candidate_victims:
        at      0x80270858
        mr      %r3, %r27
        bl      lbColl_8000ACFC
        at      0x80270860
        cmpwi   %r3, 0
        bne     not_candidate
        li      %r0, 1
        stb     %r0, 0(%r22)
        addi    %r28, %r28, 1
        b       next_candidate
not_candidate:
        at      0x80270878
        li      %r0, 0
        stb     %r0, 0(%r22)
next_candidate:
        at      0x80270880
        addi    %r20, %r20, 1
        cmpwi   %r20, 4
        addi    %r22, %r22, 1
        addi    %r23, %r23, 0x13C
        blt     candidate
attacks:
        at      0x80270894
        li      %r20, 0
        mr      %r21, %r27
attack:
        at      0x8027089C
        addi    %r19, %r21, 0x5D4
        lwz     %r0, 0(%r19)
        cmplwi  %r0, 0
        beq     next_attack
        lbz     %r0, 0x42(%r19)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     next_attack
        lbz     %r0, 0x40(%r19)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     attack_ground
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        beq     attack_victims
attack_ground:
        at      0x802708D0
        lbz     %r0, 0x40(%r19)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     next_attack
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 0
        bne     next_attack
attack_victims:
        at      0x802708E8
        mr      %r3, %r31
        mr      %r4, %r19
        bl      lbColl_8000ACFC
        at      0x802708F4
        cmpwi   %r3, 0
        bne     next_attack
        cmpwi   %r29, 0
        beq     hurt
        lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     hurt
        cmpwi   %r28, 0
        beq     hurt
        li      %r17, 0
        li      %r18, 0
        mr      %r23, %r31
        lis     %r3, 0x804D6D1C@ha
        addi    %r22, %r3, 0x804D6D1C@l
clash:
        at      0x8027092C
        lbz     %r0, 0(%r22)
        cmplwi  %r0, 0
        beq     next_clash
        lwz     %r3, 0x30(%r19)
        addi    %r16, %r23, 0x5D4
        mr      %r4, %r16
        cmplwi  %r3, 11
        beq     marking_clash
        lwz     %r0, 0x30(%r16)
        cmplwi  %r0, 11
        bne     plain_clash
marking_clash:
        at      0x80270958
        lwz     %r0, 0x30(%r16)
        cmplw   %r3, %r0
        beq     next_clash
        lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        mr      %r4, %r16
        bl      lbColl_80007AFC
        at      0x80270978
        cmpwi   %r3, 0
        beq     next_clash
        lwz     %r0, 0x30(%r19)
        cmplwi  %r0, 11
        bne     mark_self
        lbz     %r0, 0xDCE(%r27)
        li      %r3, 1
        ori     %r0, %r0, 2
        stb     %r0, 0xDCE(%r27)
        stw     %r26, 0xCF8(%r27)
        b       clashed
mark_self:
        at      0x802709A4
        lbz     %r0, 0xDCE(%r31)
        li      %r3, 1
        ori     %r0, %r0, 2
        stb     %r0, 0xDCE(%r31)
        lwz     %r0, 4(%r27)
        stw     %r0, 0xCF8(%r31)
clashed:
        at      0x802709BC
        li      %r17, 1
        b       clash_done
plain_clash:
        at      0x802709C4
        lbz     %r0, 0x40(%r19)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     next_clash
        lbz     %r0, 0x40(%r16)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     next_clash
        lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        mr      %r4, %r16
        bl      lbColl_80007AFC
        at      0x802709F0
        cmpwi   %r3, 0
        beq     next_clash
        mr      %r3, %r27
        mr      %r4, %r19
        mr      %r5, %r31
        mr      %r6, %r16
        bl      it_8026FE68
        at      0x80270A0C
        li      %r17, 1
        b       clash_done
next_clash:
        at      0x80270A14
        addi    %r18, %r18, 1
        cmpwi   %r18, 4
        addi    %r22, %r22, 1
        addi    %r23, %r23, 0x13C
        blt     clash
clash_done:
        at      0x80270A28
        cmpwi   %r17, 0
        bne     next_attack
hurt:
        at      0x80270A30
        lbz     %r0, 0xAC8(%r31)
        cmplwi  %r0, 0
        beq     next_attack
        lwz     %r0, 0x30(%r19)
        cmplwi  %r0, 11
        bne     ordinary
        li      %r18, 0
        li      %r0, 0
        mr      %r17, %r31
        li      %r16, 1
        b       touch_test
touch:
        at      0x80270A5C
        lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        addi    %r4, %r17, 0xACC
        lfs     %f3, 0x804DC6C8 - SDA2(%r2)
        li      %r5, 0
        bl      lbColl_80008248
        at      0x80270A78
        cmpwi   %r3, 0
        beq     next_touch
        lbz     %r0, 0xDCE(%r27)
        rlwimi  %r0, %r16, 1, 30, 30
        stb     %r0, 0xDCE(%r27)
        stw     %r26, 0xCF8(%r27)
next_touch:
        at      0x80270A90
        addi    %r17, %r17, 0x44
        addi    %r18, %r18, 1
touch_test:
        at      0x80270A98
        lbz     %r0, 0xAC8(%r31)
        cmplw   %r18, %r0
        blt     touch
        b       next_attack
ordinary:
        at      0x80270AA8
        lwz     %r0, 0xD0C(%r31)
        cmpwi   %r0, 2
        beq     next_attack
        li      %r22, 0
        li      %r0, 0
        mr      %r16, %r31
        b       hurt_test
hurt_one:
        at      0x80270AC4
        lfs     %f1, 0x38(%r27)
        mr      %r3, %r19
        lfs     %f2, 0x38(%r31)
        addi    %r4, %r16, 0xACC
        lfs     %f3, 0x804DC6C8 - SDA2(%r2)
        li      %r5, 0
        li      %r6, 0
        bl      lbColl_8000805C
        at      0x80270AE4
        cmpwi   %r3, 0
        bne     hit
        addi    %r16, %r16, 0x44
        addi    %r22, %r22, 1
hurt_test:
        at      0x80270AF4
        lbz     %r0, 0xAC8(%r31)
        cmplw   %r22, %r0
        blt     hurt_one
        b       next_attack
hit:
        at      0x80270B04
        lbz     %r0, 0x41(%r19)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     hit_plain
        li      %r5, 8
        b       hit_victim
hit_plain:
        at      0x80270B18
        li      %r5, 0
hit_victim:
        at      0x80270B1C
        mr      %r3, %r27
        mr      %r4, %r19
        mr      %r6, %r31
        li      %r7, 0
        bl      it_8026FAC4
        at      0x80270B30
        lfs     %f2, 0x40(%r27)
        fcmpo   %cr0, %f2, %f30
        bge     speed_kept
        fneg    %f1, %f2
        b       speed
speed_kept:
        at      0x80270B44
        fmr     %f1, %f2
speed:
        at      0x80270B48
        lwz     %r3, 0x804D6D28 - SDA(%r13)
        lfs     %f0, 0xD4(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     fast
        lfs     %f1, 0x4C(%r27)
        lfs     %f0, 0x4C(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     slow_b
        lfs     %f0, 0x804DC6DC - SDA2(%r2)
        b       direction
slow_b:
        at      0x80270B70
        lfs     %f0, 0x804DC6E0 - SDA2(%r2)
        b       direction
fast:
        at      0x80270B78
        fcmpo   %cr0, %f2, %f30
        bge     fast_b
        lfs     %f0, 0x804DC6DC - SDA2(%r2)
        b       direction
fast_b:
        at      0x80270B88
        lfs     %f0, 0x804DC6E0 - SDA2(%r2)
direction:
        at      0x80270B8C
        stfs    %f0, 0xCB8(%r27)
        li      %r0, 0
        lfs     %f0, 0xC(%r19)
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r23, 36(%r1)
        stw     %r23, 0xC34(%r27)
        stw     %r0, 0xCF4(%r27)
        lwz     %r0, 0x10(%r31)
        stw     %r0, 0xC38(%r27)
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, 0xCD4(%r27)
        stw     %r0, 0xCD8(%r27)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0xCDC(%r27)
        lwz     %r0, 0xCA0(%r31)
        add     %r0, %r0, %r23
        stw     %r0, 0xCA0(%r31)
        lwz     %r0, 0xCA4(%r31)
        cmpw    %r23, %r0
        ble     log_hit
        stw     %r23, 0xCA4(%r31)
log_hit:
        at      0x80270BE8
        mulli   %r0, %r22, 0x44
        li      %r3, 2
        mr      %r4, %r27
        mr      %r5, %r19
        mr      %r6, %r31
        add     %r7, %r31, %r0
        addi    %r7, %r7, 0xACC
        bl      it_8026F9AC
        at      0x80270C08
        xoris   %r0, %r23, 0x8000
        lwz     %r3, 4(%r27)
        stw     %r0, 36(%r1)
        lwz     %r4, 4(%r31)
        stw     %r24, 32(%r1)
        lfd     %f0, 32(%r1)
        fsubs   %f1, %f0, %f31
        bl      it_8027B408
        at      0x80270C28
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 160
        bne     capsule_sound
        lha     %r0, 0xDD4(%r31)
        cmpwi   %r0, 7
        bne     quiet
        lwz     %r0, 0x3C(%r19)
        cmplwi  %r0, 1
        beq     item_sound
        cmplwi  %r0, 2
        bne     quiet
item_sound:
        at      0x80270C54
        addi    %r3, %r25, 6791
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        at      0x80270C64
        b       next_attack
quiet:
        at      0x80270C68
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 160
        bne     capsule_sound
        lha     %r0, 0xDD4(%r31)
        cmpwi   %r0, 8
        bne     capsule_sound
        lwz     %r0, 0x3C(%r19)
        cmplwi  %r0, 1
        beq     next_attack
        cmplwi  %r0, 2
        beq     next_attack
capsule_sound:
        at      0x80270C94
        mr      %r3, %r19
        li      %r4, -1
        bl      lbColl_80005BB0
next_attack:
        at      0x80270CA0
        addi    %r20, %r20, 1
        cmpwi   %r20, 4
        addi    %r21, %r21, 0x13C
        blt     attack
next_item:
        at      0x80270CB0
        lwz     %r30, 8(%r30)
walk:
        at      0x80270CB4
        cmplwi  %r30, 0
        bne     pair
        lmw     %r16, 40(%r1)
        lwz     %r0, 124(%r1)
        lfd     %f31, 112(%r1)
        lfd     %f30, 104(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
        .if     . - it_802706D0 != 1544
        .error  "the pass's size is not the guest's"
        .endif
