# The barrel's roll update (%r3 = item GObj): in the air a fixed spin of
# the roll angle; on the floor the slope into roll speed or the braking on
# flat floor, the facing along the speed, the speed limit, the horizontal
# velocity and the roll angle.
        .text
        .globl it_802874F0
it_802874F0:
        lwz     %r5, 0x2C(%r3)            # item
        lwz     %r6, 0xC4(%r5)
        lwz     %r6, 4(%r6)               # attributes
        lis     %r4, consts@ha
        addi    %r4, %r4, consts@l
        lwz     %r0, 0xC0(%r5)
        cmpwi   %r0, 1
        bne     floor
        lfs     %f0, 0x2C(%r5)
        lfs     %f1, 0(%r4)               # 6 degrees
        fneg    %f0, %f0
        lfs     %f2, 0xDE0(%r5)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0xDE0(%r5)
        blr
floor:
        lfs     %f1, 0xDE8(%r5)           # normal x
        lfs     %f0, 4(%r4)               # 0.1
        fabs    %f2, %f1
        fcmpo   %cr0, %f2, %f0
        ble     flat
        lfs     %f3, 0xDE4(%r5)
        lfs     %f0, 0x2C(%r6)
        fabs    %f2, %f3
        fcmpo   %cr0, %f2, %f0
        bge     turn
        lfs     %f0, 0x24(%r6)
        fmadds  %f0, %f1, %f0, %f3
        stfs    %f0, 0xDE4(%r5)
        b       turn
flat:
        lfs     %f3, 0xDE4(%r5)
        lfs     %f0, 0x28(%r6)            # braking
        lfs     %f4, 8(%r4)               # 0.0
        fabs    %f2, %f3
        fcmpo   %cr0, %f2, %f0
        blt     store
        fcmpo   %cr0, %f3, %f4
        ble     add
        fsubs   %f4, %f3, %f0
        b       store
add:
        fadds   %f4, %f3, %f0
store:
        stfs    %f4, 0xDE4(%r5)
turn:
        lfs     %f3, 0xDE4(%r5)           # speed
        lfs     %f5, 0x2C(%r5)            # facing
        lfs     %f4, 8(%r4)
        fcmpo   %cr0, %f3, %f4
        ble     backward
        fcmpo   %cr0, %f5, %f4
        bge     limit
        b       flip
backward:
        fcmpo   %cr0, %f3, %f4
        bge     limit
        fcmpo   %cr0, %f5, %f4
        ble     limit
flip:
        lfs     %f0, 12(%r4)              # -1.0
        fmuls   %f5, %f5, %f0
        stfs    %f5, 0x2C(%r5)
limit:
        lfs     %f0, 0x20(%r6)
        fabs    %f2, %f3
        fcmpo   %cr0, %f2, %f0
        ble     velocity
        fmuls   %f3, %f0, %f5
        stfs    %f3, 0xDE4(%r5)
velocity:
        lfs     %f0, 0xDEC(%r5)
        fmuls   %f0, %f3, %f0
        stfs    %f0, 0x40(%r5)
        lfs     %f0, 16(%r4)              # 7 degrees per unit of speed
        fabs    %f2, %f3
        fmuls   %f0, %f0, %f2
        fneg    %f1, %f5
        lfs     %f2, 0xDE0(%r5)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xDE0(%r5)
        blr

        .balign 4
consts:
        .long   0x3DD67750, 0x3DCCCCCD, 0x00000000, 0xBF800000, 0x3DFA35DD
