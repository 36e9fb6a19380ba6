# The floating-platform stage's toon riders, written from their steps at
# their guest addresses: the render callback, the display-object and joint
# walks that compile the materials; their callees are stand-ins of the test.
        .text
        .globl  fn_802130D0
        .globl  grNimbury_80213128
        .globl  grNimbury_80213224
        .globl  grNimbury_80213250
        .set    TOON_IMAGE, 0x803E7620

# r3 the rider, r4 the render pass: drawn under the toon image.
fn_802130D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lis     %r3, TOON_IMAGE@ha
        addi    %r3, %r3, TOON_IMAGE@l
        bl      TUL_MObjSetToonTextureImage
        mr      %r3, %r31
        mr      %r4, %r30
        bl      grDisplay_801C5DB0
        li      %r3, 0
        bl      TUL_MObjSetToonTextureImage
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# r3 a display object d (r31); r30 walks a list.
        .org    0x58
grNimbury_80213128:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r0, 4(%r31)
        cmplwi  %r0, 0
        beq     own
        lwz     %r3, 4(%r31)
        lwz     %r0, 4(%r3)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r3, 4(%r31)
        lwz     %r3, 4(%r3)
        bl      grNimbury_80213128
1:      lwz     %r30, 4(%r31)
        b       3f
2:      mr      %r3, %r30
        bl      grNimbury_80213224
        lwz     %r30, 4(%r30)
3:      cmplwi  %r30, 0
        bne     2b
        lwz     %r3, 4(%r31)
        lwz     %r3, 8(%r3)
        cmplwi  %r3, 0
        beq     own
        lwz     %r3, 4(%r31)
        lwz     %r3, 8(%r3)
        bl      TUL_MObjCompileTev
own:    mr      %r30, %r31
        b       5f
4:      mr      %r3, %r30
        bl      grNimbury_80213224
        lwz     %r30, 4(%r30)
5:      cmplwi  %r30, 0
        bne     4b
        lwz     %r3, 8(%r31)
        cmplwi  %r3, 0
        beq     6f
        lwz     %r3, 8(%r31)
        bl      TUL_MObjCompileTev
6:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# r3 a display object or 0: its material compiled.
        .org    0x154
grNimbury_80213224:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 8(%r3)
        bl      TUL_MObjCompileTev
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 a joint (r31): children, then siblings, then its own display objects.
        .org    0x180
grNimbury_80213250:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x10(%r31)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r31)
        bl      grNimbury_80213250
1:      lwz     %r3, 8(%r31)
        cmplwi  %r3, 0
        beq     2f
        lwz     %r3, 8(%r31)
        bl      grNimbury_80213250
2:      lwz     %r0, 0x14(%r31)
        andi.   %r0, %r0, 0x4020
        bne     3f
        lwz     %r3, 0x18(%r31)
        cmplwi  %r3, 0
        beq     3f
        lwz     %r3, 0x18(%r31)
        bl      grNimbury_80213128
3:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
