# The volley creature's rise and descent physics and its projectiles' life
# and depth-speed callbacks at their guest addresses, written from their
# steps; callees are host stand-ins. The constants 0.0 and 1.0 are test data
# at r2 - 0x2400 and r2 - 0x23FC.
        .globl  itNevrasi_UnkMotion2_Phys, itNevrasi_UnkMotion4_Phys, it_802D246C, it_802D24A0
        .text
        .set    BASE, 0x802D1620
        .include "item_kind_guest.inc"
start:

        .macro  enter_saving
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r29, 4(%r3)
        mr      %r3, %r30
        bl      it_8027A344
        .endm

        .macro  leave_saving
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
        .endm

# the rise
        at      0x802D1620
itNevrasi_UnkMotion2_Phys:
        enter_saving
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        lfs     %f1, 0xE50(%r31)
        beq     1f
        lfs     %f0, 8(%r29)
        b       2f
1:      lfs     %f0, 0xC(%r29)
2:      fadds   %f0, %f1, %f0
        stfs    %f0, 0xE50(%r31)
        lfs     %f1, 0x44(%r31)
        lfs     %f0, 0xE50(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r31)
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x50(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     3f
        lfs     %f0, -0x2400(%r2)
        stfs    %f0, 0x44(%r31)
        mr      %r3, %r30
        bl      it_802D16D4
3:      leave_saving

# the descent
        at      0x802D19C0
itNevrasi_UnkMotion4_Phys:
        enter_saving
        lfs     %f1, 0xE50(%r31)
        lfs     %f0, 0x18(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE50(%r31)
        stfs    %f0, 0x44(%r31)
        lfs     %f1, 0x44(%r31)
        lfs     %f0, -0x2400(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        stfs    %f0, 0x44(%r31)
        mr      %r3, %r30
        bl      it_802D1A44
1:      leave_saving

# the projectile's life count-down
        at      0x802D246C
it_802D246C:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, -0x2400(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        blr
1:      lfs     %f0, -0x23FC(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr

# the projectile's depth speed by its kind
        at      0x802D24A0
it_802D24A0:
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xC4(%r4)
        lwz     %r5, 4(%r3)
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 202
        bne     1f
        lfs     %f1, 0xC(%r5)
        b       4f
1:      cmpwi   %r0, 201
        bne     2f
        lfs     %f1, 8(%r5)
        b       4f
2:      cmpwi   %r0, 200
        bne     3f
        lfs     %f1, 4(%r5)
        b       4f
3:      lfs     %f1, -0x2400(%r2)
4:      lfs     %f0, 0x48(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x48(%r4)
        blr
        at      0x802D24FC
