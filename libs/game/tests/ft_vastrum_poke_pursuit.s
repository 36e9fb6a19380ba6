# The first boss kind's poke pursuit physics, written from its steps:
# the animation's velocity; with the pursuit on, the point beside the
# nearest opponent, the difference to it, its length by the inline square
# root, and the velocity as the whole difference within the snap distance
# or the normalised difference times the length and the gain beyond it.
# The constants 0.0f, 0.5 and 3.0 lie at 0x80920000, +8 and +16.
	.text
	.globl ftVt_Poke1_Phys
ftVt_Poke1_Phys:
	mflr 0
	stw 0, 4(1)
	stwu 1, -72(1)
	stw 31, 68(1)
	stw 30, 64(1)
	stw 29, 52(1)
	stfd 31, 56(1)
	mr 31, 3
	lwz 30, 0x2C(3)
	bl ft_80085134
	lfs 0, 0x2344(30)
	lis 5, 0x8092
	lfs 1, 0(5)
	fcmpu 0, 0, 1
	beq done
	lwz 4, 0x10C(30)
	lwz 29, 4(4)
	mr 3, 31
	addi 4, 1, 0x28
	bl ftBossLib_8015C208
	lfs 0, 0x28(1)
	lfs 1, 0x98(29)
	fadds 0, 0, 1
	stfs 0, 0x28(1)
	lfs 0, 0x2C(1)
	lfs 1, 0x9C(29)
	fadds 0, 0, 1
	stfs 0, 0x2C(1)
	lis 5, 0x8092
	lfs 0, 0(5)
	stfs 0, 0x30(1)
	addi 3, 1, 0x28
	addi 4, 30, 0xB0
	addi 5, 1, 0x1C
	bl lbVector_Diff
	lfs 2, 0x1C(1)
	lfs 3, 0x20(1)
	lfs 4, 0x24(1)
	fmuls 5, 2, 2
	fmuls 6, 3, 3
	fmuls 7, 4, 4
	fadds 5, 5, 6
	fadds 1, 7, 5
	lis 5, 0x8092
	lfs 0, 0(5)
	fcmpo 0, 1, 0
	ble root_done
	frsqrte 2, 1
	lfd 3, 8(5)
	lfd 4, 16(5)
	fmul 5, 2, 2
	fmul 6, 3, 2
	fnmsub 5, 1, 5, 4
	fmul 2, 6, 5
	fmul 5, 2, 2
	fmul 6, 3, 2
	fnmsub 5, 1, 5, 4
	fmul 2, 6, 5
	fmul 5, 2, 2
	fmul 6, 3, 2
	fnmsub 5, 1, 5, 4
	fmul 2, 6, 5
	fmul 1, 1, 2
	frsp 1, 1
root_done:
	lfs 0, 0x2C(29)
	fcmpo 0, 0, 1
	ble scale
	lfs 0, 0x1C(1)
	stfs 0, 0x80(30)
	lfs 0, 0x20(1)
	stfs 0, 0x84(30)
	b done
scale:
	fmr 31, 1
	addi 3, 1, 0x1C
	bl lbVector_Normalize
	lfs 0, 0x28(29)
	fmuls 0, 31, 0
	lfs 1, 0x1C(1)
	fmuls 1, 1, 0
	stfs 1, 0x1C(1)
	lfs 1, 0x20(1)
	fmuls 1, 1, 0
	stfs 1, 0x20(1)
	lfs 1, 0x24(1)
	fmuls 1, 1, 0
	stfs 1, 0x24(1)
	lfs 1, 0x1C(1)
	stfs 1, 0x80(30)
	lfs 1, 0x20(1)
	stfs 1, 0x84(30)
done:
	lfd 31, 56(1)
	lwz 29, 52(1)
	lwz 30, 64(1)
	lwz 31, 68(1)
	lwz 0, 76(1)
	addi 1, 1, 72
	mtlr 0
	blr
