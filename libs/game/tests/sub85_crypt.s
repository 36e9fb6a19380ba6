# The crypt unit as guest code at its guest addresses, with constants of the
# tests' own choosing: sixteen initial lanes and the neighbour mask 0x5A in
# the checksum's instructions, eleven key words and three bit permutations
# (reversal, rotation by three, bit i to bit 5i + 2 mod 8) in the byte steps.
# The checksum's blocks start where the unit's do.
        .include "sub85_guest.inc"

        .section .text.crypt, "ax"
        .globl  TUL_Checksum
TUL_Checksum:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        li      %r0, 0x3C
        stb     %r0, 24(%r1)
        li      %r0, 0xA1
        stb     %r0, 25(%r1)
        li      %r0, 0x5E
        stb     %r0, 26(%r1)
        li      %r0, 0x07
        stb     %r0, 27(%r1)
        li      %r0, 0xD2
        stb     %r0, 28(%r1)
        li      %r0, 0x19
        stb     %r0, 29(%r1)
        li      %r0, 0x88
        stb     %r0, 30(%r1)
        li      %r0, 0x6B
        stb     %r0, 31(%r1)
        li      %r0, 0xF0
        stb     %r0, 32(%r1)
        li      %r0, 0x2D
        stb     %r0, 33(%r1)
        li      %r0, 0x94
        stb     %r0, 34(%r1)
        li      %r0, 0x4F
        stb     %r0, 35(%r1)
        li      %r0, 0xC6
        stb     %r0, 36(%r1)
        li      %r0, 0x13
        stb     %r0, 37(%r1)
        li      %r0, 0x7A
        stb     %r0, 38(%r1)
        li      %r0, 0xE5
        stb     %r0, 39(%r1)
        addi    %r6, %r1, 24
        li      %r8, 0
        cmpwi   %r4, 0
        ble     .Lneighbours
# Count above 8?
        cmpwi   %r4, 8
        ble     .Ltail
        addi    %r0, %r4, -1
# (count - 1) / 8 passes.
        srwi    %r0, %r0, 3
        mtctr   %r0
        NOP_TO  TUL_Checksum, 0x803B2BE0 - 0x803B2B20
.Lpass:
        .irp    k, 0,1,2,3,4,5,6,7
        lbz     %r9, \k(%r3)
        srawi   %r10, %r8, 4
        addze   %r10, %r10
        slwi    %r10, %r10, 4
        subf    %r10, %r10, %r8
        lbzx    %r11, %r6, %r10
        add     %r11, %r11, %r9
        stbx    %r11, %r6, %r10
        addi    %r8, %r8, 1
        .endr
        addi    %r3, %r3, 8
        bdnz    .Lpass
.Ltail:
        NOP_TO  TUL_Checksum, 0x803B2D08 - 0x803B2B20
        subf    %r0, %r8, %r4
        mtctr   %r0
        NOP_TO  TUL_Checksum, 0x803B2D1C - 0x803B2B20
.Lbyte:
        lbz     %r9, 0(%r3)
        srawi   %r10, %r8, 4
        addze   %r10, %r10
        slwi    %r10, %r10, 4
        subf    %r10, %r10, %r8
        lbzx    %r11, %r6, %r10
        add     %r11, %r11, %r9
        stbx    %r11, %r6, %r10
        addi    %r8, %r8, 1
        addi    %r3, %r3, 1
        bdnz    .Lbyte
.Lneighbours:
        li      %r0, 3
        mtctr   %r0
        addi    %r7, %r1, 25
.Lround:
        .irp    k, 0,1,2,3,4
        lbz     %r9, \k - 1(%r7)
        lbz     %r10, \k(%r7)
        cmplw   %r9, %r10
        .if     \k >= 2
        nop
        .endif
        bne     .Lkept\k
        xori    %r10, %r10, 0x5A
        stb     %r10, \k(%r7)
.Lkept\k:
        .endr
        addi    %r7, %r7, 5
        addi    %r4, %r4, 5
        bdnz    .Lround
        mr      %r3, %r5
        addi    %r4, %r1, 24
        li      %r5, 16
        bl      memcpy
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

# encryptByte(c, plain): only the low byte of c counts.
        BLR_TO  TUL_Checksum, 0x803B2E04 - 0x803B2B20
        .globl  encryptByte
encryptByte:
        clrlwi  %r5, %r3, 24
        li      %r6, 11
        divwu   %r7, %r5, %r6
        mullw   %r7, %r7, %r6
        subf    %r7, %r7, %r5
        slwi    %r7, %r7, 2
        lis     %r8, KEYS@ha
        addi    %r8, %r8, KEYS@l
        lwzx    %r8, %r8, %r7
        xor     %r9, %r4, %r5
        xor     %r9, %r9, %r8
        clrlwi  %r9, %r9, 24
        li      %r6, 3
        divwu   %r7, %r5, %r6
        mullw   %r7, %r7, %r6
        subf    %r7, %r7, %r5
        cmpwi   %r7, 1
        beq     .Le_rotate
        cmpwi   %r7, 2
        beq     .Le_spread
        li      %r3, 0
        rlwinm  %r10, %r9, 7, 24, 24
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 5, 25, 25
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 3, 26, 26
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 1, 27, 27
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 31, 28, 28
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 29, 29, 29
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 27, 30, 30
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 25, 31, 31
        or      %r3, %r3, %r10
        blr
.Le_rotate:
        slwi    %r10, %r9, 3
        srwi    %r11, %r9, 5
        or      %r3, %r10, %r11
        clrlwi  %r3, %r3, 24
        blr
.Le_spread:
        li      %r3, 0
        rlwinm  %r10, %r9, 2, 29, 29
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 6, 24, 24
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 2, 27, 27
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 30, 30, 30
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 2, 25, 25
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 30, 28, 28
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 26, 31, 31
        or      %r3, %r3, %r10
        rlwinm  %r10, %r9, 30, 26, 26
        or      %r3, %r3, %r10
        blr

# TUL_Encrypt(p, n): the checksum of p[16..n) into p[0..15], then each byte
# scrambled under the one before it.
        BLR_TO  TUL_Checksum, 0x803B2FA0 - 0x803B2B20
        .globl  TUL_Encrypt
TUL_Encrypt:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r29, 20(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        beq     .Le_null
        addi    %r3, %r31, 16
        addi    %r4, %r30, -16
        mr      %r5, %r31
        bl      TUL_Checksum
        li      %r29, 16
.Le_next:
        cmpw    %r29, %r30
        bge     .Le_done
        add     %r9, %r31, %r29
        lbz     %r3, -1(%r9)
        lbz     %r4, 0(%r9)
        bl      encryptByte
        stbx    %r3, %r31, %r29
        addi    %r29, %r29, 1
        b       .Le_next
.Le_done:
        li      %r3, 0
        b       .Le_out
.Le_null:
        li      %r3, -1
.Le_out:
        lmw     %r29, 20(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# decryptByte(c, scrambled): the inverse permutation, then the key word and
# the whole of r3.
        BLR_TO  TUL_Checksum, 0x803B302C - 0x803B2B20
        .globl  decryptByte
decryptByte:
        clrlwi  %r5, %r3, 24
        clrlwi  %r9, %r4, 24
        li      %r6, 3
        divwu   %r7, %r5, %r6
        mullw   %r7, %r7, %r6
        subf    %r7, %r7, %r5
        cmpwi   %r7, 1
        beq     .Ld_rotate
        cmpwi   %r7, 2
        beq     .Ld_spread
        li      %r12, 0
        rlwinm  %r10, %r9, 7, 24, 24
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 5, 25, 25
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 3, 26, 26
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 1, 27, 27
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 31, 28, 28
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 29, 29, 29
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 27, 30, 30
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 25, 31, 31
        or      %r12, %r12, %r10
        b       .Ld_key
.Ld_rotate:
        srwi    %r10, %r9, 3
        slwi    %r11, %r9, 5
        or      %r12, %r10, %r11
        clrlwi  %r12, %r12, 24
        b       .Ld_key
.Ld_spread:
        li      %r12, 0
        rlwinm  %r10, %r9, 6, 25, 25
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 2, 28, 28
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 30, 31, 31
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 2, 26, 26
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 30, 29, 29
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 2, 24, 24
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 30, 27, 27
        or      %r12, %r12, %r10
        rlwinm  %r10, %r9, 26, 30, 30
        or      %r12, %r12, %r10
.Ld_key:
        li      %r6, 11
        divwu   %r7, %r5, %r6
        mullw   %r7, %r7, %r6
        subf    %r7, %r7, %r5
        slwi    %r7, %r7, 2
        lis     %r8, KEYS@ha
        addi    %r8, %r8, KEYS@l
        lwzx    %r8, %r8, %r7
        xor     %r3, %r12, %r3
        xor     %r3, %r3, %r8
        blr

# TUL_Decrypt(p, n): each byte unscrambled under the stored byte before it,
# then the checksum compared with p[0..15].
        BLR_TO  TUL_Checksum, 0x803B31CC - 0x803B2B20
        .globl  TUL_Decrypt
TUL_Decrypt:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stmw    %r27, 36(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        beq     .Ld_bad
        lbz     %r28, 15(%r31)
        li      %r29, 16
.Ld_next:
        cmpw    %r29, %r30
        bge     .Ld_sum
        lbzx    %r27, %r31, %r29
        lbzx    %r4, %r31, %r29
        mr      %r3, %r28
        bl      decryptByte
        stbx    %r3, %r31, %r29
        mr      %r28, %r27
        addi    %r29, %r29, 1
        b       .Ld_next
.Ld_sum:
        addi    %r3, %r31, 16
        addi    %r4, %r30, -16
        addi    %r5, %r1, 16
        bl      TUL_Checksum
        li      %r29, 0
.Ld_compare:
        cmpwi   %r29, 16
        bge     .Ld_good
        addi    %r9, %r1, 16
        lbzx    %r0, %r9, %r29
        lbzx    %r4, %r31, %r29
        cmplw   %r0, %r4
        bne     .Ld_bad
        addi    %r29, %r29, 1
        b       .Ld_compare
.Ld_good:
        li      %r3, 0
        b       .Ld_out
.Ld_bad:
        li      %r3, -1
.Ld_out:
        lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
        BLR_TO  TUL_Checksum, 0x803B3344 - 0x803B2B20
