# The nearest free item on a side of a point, at its guest address, written
# from its steps; its blocks begin at each branch target and after each
# branch. r4 walks the item GObjs, r6 holds the item, r5 the result; f2 the
# best squared distance, f3 and f4 the side values R and L.
        .text
        .globl  it_8026C258
        .set    BASE, 0x8026C258

it_8026C258:
        lwz     %r4, 0x804D782C - 0x804DB6A0(%r13)
        lfs     %f2, 0x804DC690 - 0x804DF9E0(%r2)
        li      %r5, 0
        lfs     %f3, 0x804DC678 - 0x804DF9E0(%r2)
        lfs     %f4, 0x804DC688 - 0x804DF9E0(%r2)
        lwz     %r4, 0x24(%r4)
        b       test
loop:
        lwz     %r6, 0x2C(%r4)
        lwz     %r0, 0x14(%r6)
        cmpwi   %r0, 4
        beq     class_ok
        cmpwi   %r0, 5
        beq     class_ok
        cmpwi   %r0, 6
        beq     class_ok
        cmpwi   %r0, 7
        bne     next
class_ok:
        lwz     %r0, 0xD00(%r6)
        cmplwi  %r0, 0
        bne     next
        lbz     %r0, 0xDCA(%r6)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     left_test
        lwz     %r0, 0x518(%r6)
        cmplwi  %r0, 0
        bne     next
left_test:
        fcmpu   %cr0, %f1, %f4
        bne     right_test
        lfs     %f0, 0x4C(%r6)
        lfs     %f5, 0(%r3)
        fcmpo   %cr0, %f0, %f5
        bgt     next
right_test:
        fcmpu   %cr0, %f1, %f3
        bne     distance
        lfs     %f0, 0x4C(%r6)
        lfs     %f5, 0(%r3)
        fcmpo   %cr0, %f0, %f5
        blt     next
distance:
        lfs     %f5, 4(%r3)
        lfs     %f0, 0x50(%r6)
        lfs     %f6, 0(%r3)
        lfs     %f7, 0x4C(%r6)
        fsubs   %f5, %f5, %f0
        fsubs   %f6, %f6, %f7
        fmuls   %f0, %f5, %f5
        fmadds  %f0, %f6, %f6, %f0
        fcmpo   %cr0, %f0, %f2
        bge     next
        fmr     %f2, %f0
        mr      %r5, %r4
next:
        lwz     %r4, 8(%r4)
test:
        cmplwi  %r4, 0
        bne     loop
        mr      %r3, %r5
        blr
        .if     . - it_8026C258 != 220
        .error  "the search's size is not the guest's"
        .endif
